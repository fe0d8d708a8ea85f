// Finds and opens the objects, archives and scripts that are named as inputs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linker/diagnostics.h"
#include "linker/options.h"
#include "linker/script/input_file_statement.h"
#include "linker/script/link_script.h"
#include "linker/script/script_reader.h"
#include "linker/search_path.h"
#include "support/files.h"

namespace marlkit::vk {

// The emulation's say in a search. A true answer means that it has dealt with the input.
class file_search_hooks {
 public:
  virtual ~file_search_hooks() = default;

  virtual bool open_dynamic_archive(std::string_view infix, const search_directory& directory,
                                    input_file_statement& input) = 0;
  virtual bool unrecognized_file(input_file_statement&) { return false; }
  virtual bool find_potential_libraries(std::string_view, input_file_statement&) { return false; }
};

class file_search {
 public:
  file_search(const search_path& path, script_reader& scripts, const link_script& script,
              const linker_options& options, diagnostics& messages)
      : path_(path), scripts_(scripts), script_(script), options_(options), messages_(messages) {}

  // Gives the input its file. One that cannot be found is reported and marked as missing.
  void open_file(input_file_statement& input);

  // The target that recognition gives the input, when it is an object. This is asked before the
  // output exists, while neither the TARGET in force at the input nor whether a file that a search
  // finds suits the output is settled, so the file is closed again and the input left as it was.
  // One that cannot be found is reported when the loader comes to it.
  const target_vector* object_target(input_file_statement& input);

  // Every name under which the search for the input may open a file, in the order that it tries
  // them; nothing is opened. Which of them the search takes may depend on the output, so a file
  // that is written must be none of them.
  std::vector<std::string> candidate_names(input_file_statement& input);

  // Opens one candidate for the input, unless it is made for another architecture or format.
  [[nodiscard]] bool try_open_oxl(const std::string& attempt, input_file_statement& input);

  file_search_hooks* hooks = nullptr;  // Set when the emulation has been chosen.
  bool missing_file = false;

 private:
  bool search_every_infix(input_file_statement& input);
  bool open_file_search(std::string_view infix, input_file_statement& input);
  bool open_in_directory(const search_directory& directory, std::string_view infix,
                         input_file_statement& input);
  void report_missing(const input_file_statement& input);
  void refuse_written_file(const std::string& attempt);
  // The output and the map as the inputs are checked against them; null while there is none.
  const written_file* written_output();
  const written_file* written_map();
  bool is_compatible(const std::string& attempt, input_file_statement& input);
  bool is_compatible_script(const std::string& attempt);

  const search_path& path_;
  script_reader& scripts_;
  const link_script& script_;
  const linker_options& options_;
  diagnostics& messages_;
  bool tracing_ = true;  // Off while `object_target` looks ahead; the loader traces its own.
  // Set while `candidate_names` collects the names that would be tried.
  std::vector<std::string>* candidates_ = nullptr;
  // The output that the inputs are checked against, which stays while it is open.
  const object_file* checked_output_ = nullptr;
  std::optional<written_file> output_file_;
  std::optional<written_file> map_file_;
};

}  // namespace marlkit::vk
