/*
 * Collects the names of the files read, each once, and writes them as one make rule whose target
 * is the output file. Names are quoted for make only when the rule is built, so the list holds
 * them as given.
 */
#include "assembler/dependencies.h"

#include <utility>

#include "support/files.h"
#include "support/reversed.h"

namespace marlkit::qs {
namespace {

constexpr size_t wrap_column = 70;

// Make takes 2n backslashes before a blank, or at the end of a name, for n literal ones.
std::string quoted_for_make(std::string_view name) {
  std::string quoted;
  size_t backslashes = 0;
  for (char c : name) {
    // The backslashes before a blank are already in the text once, so adding n + 1 gives 2n + 1:
    // one literal backslash and a blank become three and the blank.
    if (c == ' ' || c == '\t')
      quoted.append(backslashes + 1, '\\');
    else if (c == '$')
      quoted += '$';
    quoted += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return quoted.append(backslashes, '\\');
}

}  // namespace

void dependency_list::register_dependency(std::string_view file_name) {
  if (!options_.dep_file || file_name.empty())
    return;
  auto [name, is_new] = known_.emplace(file_name);
  // Elements of an unordered_set stay in place when it grows, so these pointers remain valid.
  if (is_new)
    in_order_.push_back(&*name);
}

std::string dependency_list::rule() const {
  std::string text = quoted_for_make(options_.out_file_name) + ':';
  size_t column = text.size();
  for (const std::string* dependency : reversed(in_order_)) {
    std::string name = quoted_for_make(*dependency);
    // At column 60 a name of 9 characters still fits; one of 10 starts a new line.
    if (column + name.size() >= wrap_column) {
      text += " \\\n ";
      column = name.size();
    } else {
      text += ' ';
      column += name.size() + 1;
    }
    text += name;
  }
  return text + '\n';
}

bool dependency_list::print_dependencies(diagnostics& diag) const {
  if (!options_.dep_file)
    return true;
  const std::string& path = *options_.dep_file;
  unique_file stream = open_file(path, "w");
  if (!stream) {
    diag.warn("can't open `%s' for writing", path);
    return true;
  }
  put_to(stream.get(), rule());
  if (!close_file(std::move(stream))) {
    diag.warn("can't close `%s'", path);
    unlink_if_ordinary(path);
    return false;
  }
  return true;
}

}  // namespace marlkit::qs
