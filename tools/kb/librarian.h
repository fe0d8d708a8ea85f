// The commands of librarian scripts. They edit one output archive, which stays in a temporary file
// until it is saved. Names are handled in the order of the list given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/kb/archiver_run.h"
#include "tools/kb/open_archive.h"

namespace marlkit::kb {

using module_name_list = std::vector<std::string>;

class librarian {
 public:
  explicit librarian(archiver_run& run) : run_(run) {}

  void create(const std::string& name);
  void open(const std::string& name);
  void addmod(const module_name_list& names);
  void addlib(const std::string& library_name, const module_name_list& names);
  void clear();
  void delete_modules(const module_name_list& names);
  void replace(const module_name_list& names);
  void extract(const module_name_list& names);
  void list();
  void directory(const std::string& library_name, const module_name_list& names,
                 const std::optional<std::string>& listing_name);
  void save();
  void end();

 private:
  struct output_archive {
    std::string name;
    std::vector<unique_object_file> sources = {};  // What the members are read from.
    unique_object_file temporary = {};
    member_chain members = {};
  };

  bool start_output(const std::string& name);
  [[nodiscard]] bool require_output(const char* message = "%s: no open output archive\n");
  object_file* open_module(const std::string& name);
  // Reported when writing the file would replace the library or a source of the output archive.
  bool overwrites_input(const std::string& written_name, const object_file& library);
  void fail(const char* message, std::string_view name = {});

  archiver_run& run_;
  std::optional<output_archive> output_;
};

}  // namespace marlkit::kb
