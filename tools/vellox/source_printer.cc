/*
 * Adds function names, line numbers and source text to a disassembly as it moves through a
 * section. Each call looks up the source place of one offset and compares it with the place
 * before, so only changes are written. Source files are read whole, on first use, and kept with
 * the last line shown from each, which lets later calls carry on from there. Results therefore
 * depend on the order of the calls.
 */
#include "tools/vellox/source_printer.h"

#include <algorithm>
#include <filesystem>

#include "support/files.h"
#include "support/format.h"
#include "support/paths.h"
#include "tools/common/text_lines.h"

namespace marlkit::vellox {
namespace {

constexpr unsigned context_lines = 5;
constexpr size_t longest_prefixed_path = 1024;

// Text after the last end is no line.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (text.find_first_of(line_ends) != std::string_view::npos)
    lines.push_back(take_line(text));
  return lines;
}

// The search starts at 1 to skip the leading slash, which stays: "/a/b/c.c" with count 1 gives
// "/b/c.c". The last component is never removed, however large the count.
std::string_view without_leading_directories(std::string_view path, int count) {
  for (size_t slash; count > 0 && (slash = path.find('/', 1)) != std::string_view::npos; --count)
    path.remove_prefix(slash);
  return path;
}

}  // namespace

void source_printer::show_line(std::string& out, section_record& section, uint64_t offset) {
  const std::optional<source_line> place =
      job_.file.target->find_nearest_line(job_.file, section, job_.syms, offset);
  if (!place)
    return;
  const std::string_view file_name = relocated_name(place->file_name);
  const bool new_function =
      !place->function_name.empty() && place->function_name != prev_functionname_;

  // These come at nearly every instruction, so no pattern is parsed for them.
  if (job_.options.with_line_numbers) {
    if (new_function) {
      out += place->function_name;
      out += "():\n";
    }
    if (place->line > 0 && place->line != prev_line_) {
      out += file_name.empty() ? "???" : file_name;
      out += ':';
      append_decimal(out, place->line);
      out += '\n';
    }
  }
  if (job_.options.with_source_code && !file_name.empty() && place->line > 0) {
    if (print_file_entry* source = find_source(file_name))
      show_source(out, *source, place->line);
  }

  // Updated only after the output above, which needs the old values. A place without a function or
  // line leaves the earlier one in force.
  if (new_function)
    prev_functionname_ = place->function_name;
  if (place->line > 0)
    prev_line_ = place->line;
}

// The result views either the argument or relocated_name_, so it lasts no longer than the argument
// or the next call. The length limit applies to the stripped path, not to the prefix.
std::string_view source_printer::relocated_name(std::string_view file_name) {
  if (!job_.options.prefix || !is_absolute_path(file_name))
    return file_name;
  relocated_name_ = *job_.options.prefix;
  relocated_name_ += without_leading_directories(file_name, job_.options.prefix_strip)
                         .substr(0, longest_prefixed_path);
  return relocated_name_;
}

source_printer::print_file_entry* source_printer::find_source(std::string_view file_name) {
  if (const auto known = print_files_.find(file_name); known != print_files_.end())
    return known->second.get();
  std::unique_ptr<print_file_entry> source = try_print_file_open(std::string(file_name));
  // The directories are tried in command-line order with only the base name, and the first hit
  // wins.
  for (const std::string& directory : job_.options.include_paths) {
    if (!source)
      source = try_print_file_open(concat({directory, "/", lbasename(file_name)}));
  }
  // A failed search is stored too, as a null entry, so a missing file is looked for only once.
  return print_files_.emplace(file_name, std::move(source)).first->second.get();
}

std::unique_ptr<source_printer::print_file_entry> source_printer::try_print_file_open(
    const std::string& path) {
  // The name comes from the file being dumped; a device or a pipe might never end.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored))
    return nullptr;
  std::optional<std::string> contents = read_file(path);
  if (!contents)
    return nullptr;
  auto source = std::make_unique<print_file_entry>();
  source->contents = std::move(*contents);
  // The lines are views into contents, so they are split only after the text has reached its final
  // place, and contents must not change afterwards.
  source->lines = split_lines(source->contents);
  return source;
}

void source_printer::show_source(std::string& out, print_file_entry& source, unsigned line) const {
  if (line == source.last_line)
    return;
  size_t first = line > context_lines ? line - context_lines : 1;
  if (job_.options.file_start_context && source.last_line == 0)
    first = 1;
  else if (source.last_line >= first && source.last_line < line)
    first = source.last_line + 1;
  // Capping at the number of lines covers a source file shorter than the debug information says; a
  // line far past the end prints nothing.
  for (size_t number = first; number <= std::min<size_t>(line, source.lines.size()); ++number)
    format_to(out, "%s\n", source.lines[number - 1]);
  source.last_line = line;
}

}  // namespace marlkit::vellox
