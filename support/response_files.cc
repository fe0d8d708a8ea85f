/*
 * Replaces an @file argument with the arguments read from that file, recursively. expandargv()
 * starts an expander for one argument; expand() reads the file, has split_arguments() cut up the
 * text and calls itself on the pieces, so results are appended in reading order.
 */
#include "support/response_files.h"

#include <algorithm>
#include <optional>

#include "support/ascii.h"
#include "support/files.h"

namespace marlkit {
namespace {

constexpr int deepest_nesting = 64;
// Bounds the work of files that each name the next one several times.
constexpr int most_files = 2000;

class expander {
 public:
  explicit expander(std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool expand(const std::string& argument, int depth) {
    const std::optional<std::string> text =
        argument.starts_with('@') ? read_file(argument.substr(1)) : std::nullopt;
    // An argument without "@", or for which read_file() returns std::nullopt, is passed on as it
    // stands.
    if (!text) {
      arguments_.push_back(argument);
      return true;
    }
    // A file that names itself is expanded at depths 0 to 63 and refused at 64. The file count
    // starts afresh with each call of expandargv().
    if (depth == deepest_nesting || ++files_read_ > most_files)
      return false;
    return std::ranges::all_of(split_arguments(*text),
                               [&](const std::string& inner) { return expand(inner, depth + 1); });
  }

 private:
  std::vector<std::string>& arguments_;
  int files_read_ = 0;
};

// Takes one argument off the front of the text.
std::string take_argument(std::string_view& text) {
  std::string argument;
  char quote = '\0';
  for (; !text.empty() && (quote || !is_space(text.front())); text.remove_prefix(1)) {
    const char c = text.front();
    // A backslash keeps the next character even within quotes; one that ends the text stands for
    // itself.
    if (c == '\\' && text.size() > 1) {
      text.remove_prefix(1);
      argument += text.front();
    } else if (c == quote) {
      quote = '\0';
    } else if (!quote && (c == '"' || c == '\'')) {
      quote = c;
    } else {
      argument += c;
    }
  }
  return argument;
}

}  // namespace

std::vector<std::string> split_arguments(std::string_view text) {
  // No NUL gets past this, so take_argument() can use it to mean that no quote is open.
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> arguments;
  while (!text.empty()) {
    if (is_space(text.front()))
      text.remove_prefix(1);
    else
      arguments.push_back(take_argument(text));
  }
  return arguments;
}

bool expandargv(const std::string& argument, std::vector<std::string>& arguments) {
  return expander(arguments).expand(argument, 0);
}

}  // namespace marlkit
