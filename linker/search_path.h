// Where libraries and scripts are looked for.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linker/diagnostics.h"
#include "linker/options.h"

namespace marlkit::vk {

enum class directory_source { script, command_line };

struct search_directory {
  std::string name;
  directory_source source = directory_source::script;
  bool sysrooted = false;
};

class search_path {
 public:
  // This linker is never configured with a sysroot, so "=/lib" is just "/lib".
  static constexpr std::string_view sysroot = "";

  search_path(const linker_options& options, diagnostics& messages)
      : options_(options), messages_(messages) {}

  void add_library_path(std::string_view directory, directory_source source);

  // Adds an infix of library names: -lfoo also finds libfooNAME.a.
  void add_arch(std::string_view name);

  const std::vector<search_directory>& directories() const { return directories_; }
  const std::vector<std::string>& arch_infixes() const { return arch_infixes_; }

  // The text of a script, sought as named, along the path and in the installation. Fatal when
  // there is none.
  std::string read_command_file(std::string_view name);

 private:
  std::string read_default_command_file(std::string_view name);
  std::optional<std::string> try_open(const std::string& path);
  const std::optional<std::string>& script_directory();

  const linker_options& options_;
  diagnostics& messages_;
  std::vector<search_directory> directories_;
  std::vector<std::string> arch_infixes_{""};
  int open_error_ = ENOENT;  // Why the last script did not open.
  bool script_directory_sought_ = false;
  std::optional<std::string> script_directory_;
};

}  // namespace marlkit::vk
