/*
 * Keeps the library directories and finds the text of linker scripts. A script is tried under its
 * own name, then in each directory in the order added, and last in the installation, whose place
 * is worked out once and remembered. Each attempt goes through try_open, which saves the error
 * that the final message reports.
 */
#include "linker/search_path.h"

#include <cerrno>
#include <utility>

#include "support/ascii.h"
#include "support/files.h"
#include "support/format.h"
#include "support/paths.h"
#include "support/settings.h"

namespace marlkit::vk {
namespace {

// The installation may have been moved, so it is sought from the program's own place first.
std::optional<std::string> find_script_directory(const std::string& program) {
  const std::optional<std::string> candidates[] = {
      make_relative_prefix(program, settings::bin_directory, settings::tool_lib_directory),
      make_relative_prefix(program, settings::tool_bin_directory, settings::tool_lib_directory),
      settings::tool_lib_directory,
      make_relative_prefix(program, ".", "."),
  };
  // The first candidate with a vkscripts subdirectory wins, but the candidate itself is returned,
  // without that subdirectory.
  for (const std::optional<std::string>& directory : candidates) {
    if (directory && is_directory(*directory + "/vkscripts"))
      return directory;
  }
  return std::nullopt;
}

}  // namespace

void search_path::add_library_path(std::string_view directory, directory_source source) {
  // The option is tested at the time of adding, so it must be set before directories from scripts
  // arrive.
  if (options_.config.nostdlib && source != directory_source::command_line)
    return;
  if (directory.starts_with('='))
    directories_.push_back({concat({sysroot, directory.substr(1)}), source, true});
  else
    directories_.push_back({std::string(directory), source});
}

void search_path::add_arch(std::string_view name) {
  arch_infixes_.push_back(lower_case(name));
}

std::string search_path::read_command_file(std::string_view name) {
  if (std::optional<std::string> text = try_open(std::string(name)))
    return std::move(*text);
  for (const search_directory& directory : directories_) {
    if (std::optional<std::string> text = try_open(concat({directory.name, "/", name})))
      return std::move(*text);
  }
  return read_default_command_file(name);
}

std::string search_path::read_default_command_file(std::string_view name) {
  if (const std::optional<std::string>& directory = script_directory()) {
    if (std::optional<std::string> text = try_open(concat({*directory, "/", name})))
      return std::move(*text);
  }
  // Later calls may have changed errno since the last attempt, so its saved value is put back for
  // the message.
  errno = open_error_;
  oxl_set_error(library_error::system_call);
  messages_.fatal("%P%F: cannot open linker script file %s: %E\n", name);
}

std::optional<std::string> search_path::try_open(const std::string& path) {
  unique_file stream = open_file(path, "r");
  // Saved at once, before the trace message can change errno.
  open_error_ = errno;
  if (options_.trace_file_tries)
    messages_.info_msg(stream ? "opened script file %s\n" : "cannot find script file %s\n", path);
  if (!stream)
    return std::nullopt;
  std::optional<std::string> text = read_stream(stream.get());
  // A file that opens but cannot be read ends the search with a fatal error; the next directory is
  // not tried.
  if (!text)
    messages_.fatal("%F%P: read in flex scanner failed\n");
  return text;
}

const std::optional<std::string>& search_path::script_directory() {
  // The flag, not the result, records that the search was made, so a failed search is not repeated
  // either.
  if (!std::exchange(script_directory_sought_, true))
    script_directory_ = find_script_directory(std::string(messages_.program_name()));
  return script_directory_;
}

}  // namespace marlkit::vk
