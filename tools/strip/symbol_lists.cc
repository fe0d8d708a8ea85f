#include "tools/strip/symbol_lists.h"

#include <cerrno>
#include <vector>

#include "support/files.h"
#include "tools/common/host_files.h"
#include "tools/common/report.h"
#include "tools/common/text_lines.h"

namespace marlkit::strip {
namespace {

// The words of a line, up to any comment.
std::vector<std::string_view> words_of(std::string_view line) {
  constexpr std::string_view blanks = " \t\r";
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  for (size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;) {
    const size_t end = line.find_first_of(blanks, start);
    words.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(blanks, end);
  }
  return words;
}

}  // namespace

bool add_specific_symbols(const std::string& file_name, string_set& table) {
  if (get_file_size(file_name) == 0)
    return false;
  const unique_file stream = open_file(file_name, "r");
  if (!stream)
    fatal("cannot open '%s': %s", file_name, xstrerror(errno));
  const std::optional<std::string> contents = read_stream(stream.get());
  if (!contents)
    fatal("%s: fread failed", file_name);

  std::string_view text = *contents;
  for (int line = 1; !text.empty(); ++line) {
    const std::vector<std::string_view> words = words_of(take_line(text));
    if (words.size() > 1)
      non_fatal("%s:%d: Ignoring rubbish found on this line", file_name, line);
    if (!words.empty())
      table.emplace(words.front());
  }
  return true;
}

void redefinition_list::append(std::string_view context, std::string_view old_name,
                               std::string_view new_name) {
  if (!new_names_.emplace(old_name, new_name).second)
    fatal("%s: Multiple redefinition of symbol \"%s\"", context, old_name);
  if (!names_given_.emplace(new_name).second)
    fatal("%s: Symbol \"%s\" is target of more than one redefinition", context, new_name);
}

void redefinition_list::append_file(const std::string& file_name) {
  const std::optional<std::string> contents = read_file(file_name);
  if (!contents)
    fatal("couldn't open symbol redefinition file %s (error: %s)", file_name, xstrerror(errno));

  std::string_view text = *contents;
  for (int line = 1; !text.empty(); ++line) {
    const size_t end = text.find('\n');
    const std::vector<std::string_view> words = words_of(text.substr(0, end));
    if (words.size() > 2)
      fatal("%s:%d: garbage found at end of line", file_name, line);
    if (end == std::string_view::npos)
      fatal("%s:%d: premature end of file", file_name, line);
    if (words.size() == 1)
      fatal("%s:%d: missing new symbol name", file_name, line);
    if (words.size() == 2)
      append(file_name, words[0], words[1]);
    text.remove_prefix(end + 1);
  }
}

}  // namespace marlkit::strip
