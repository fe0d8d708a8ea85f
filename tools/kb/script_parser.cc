/*
 * Turns script lines into commands and runs them one at a time, so a bad line does not undo or
 * hold back the others. script_parser looks one token ahead in current_ and fills a
 * script_command, which execute() passes to the librarian. A line is complete when its newline has
 * become the current token, and the next one is not touched until read_line() is called again.
 * That lets a person at a terminal see the result of a line before typing another.
 */
#include "tools/kb/script_parser.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "support/catalogue.h"
#include "tools/kb/librarian.h"
#include "tools/kb/script_scanner.h"

namespace marlkit::kb {
namespace {

struct script_command {
  token_kind keyword;
  std::string archive = {};
  module_name_list modules = {};  // The last one written comes first.
  std::optional<std::string> listing = {};
};

class script_parser {
 public:
  explicit script_parser(FILE* input) : scanner_(input) {}

  bool at_end() const { return current_.kind == token_kind::end_of_input; }

  // Nothing for an empty line, or for a bad one, which is reported.
  std::optional<script_command> read_line() {
    // Steps past the newline that ended the previous line. Doing it here rather than at the end of
    // the last call avoids waiting for input too early.
    advance();
    if (at_end_of_line())
      return std::nullopt;
    script_command command{current_.kind};
    // The operands must use up the whole line: "SAVE x" is an error, because x is left over.
    if (read_operands(command) && at_end_of_line())
      return command;
    print(tr("Syntax error in archive script, line %d\n"), scanner_.line_number());
    // Skips what is left of the bad line, so that its remaining words are not taken for a new
    // command.
    while (!at_end_of_line())
      advance();
    return std::nullopt;
  }

 private:
  bool read_operands(script_command& command) {
    switch (command.keyword) {
      case token_kind::CLEAR:
      case token_kind::END:
      case token_kind::LIST:
      case token_kind::SAVE:
      case token_kind::VERBOSE: advance(); return true;
      case token_kind::CREATE:
      case token_kind::OPEN: advance(); return read_name(command.archive);
      case token_kind::ADDMOD:
      case token_kind::DELETE:
      case token_kind::EXTRACT:
      case token_kind::REPLACE: advance(); return read_names(command.modules);
      case token_kind::ADDLIB:
      case token_kind::DIRECTORY: advance(); return read_library_operands(command);
      default: return false;
    }
  }

  bool read_library_operands(script_command& command) {
    if (!read_name(command.archive))
      return false;
    // The list in parentheses is optional. Both "ADDLIB lib" and "ADDLIB lib()" leave `modules`
    // empty, which the librarian takes to mean all members.
    if (accept(token_kind::open_paren) &&
        !(read_names(command.modules) && accept(token_kind::close_paren)))
      return false;
    // Only DIRECTORY takes a file for the listing. After ADDLIB such a name stays unread and
    // read_line() reports the line.
    if (command.keyword == token_kind::DIRECTORY && current_.kind == token_kind::file_name)
      return read_name(command.listing.emplace());
    return true;
  }

  bool read_names(module_name_list& names) {
    // Commas may be left out, so "a,b c" gives three names. A comma must be followed by a name, so
    // "a," fails.
    while (accept(token_kind::comma) || current_.kind == token_kind::file_name) {
      if (!read_name(names.emplace_back()))
        return false;
    }
    // The librarian puts each added module at the front of its chain. Handling c, b, a therefore
    // leaves a, b, c, the order in which they were written.
    std::ranges::reverse(names);
    return true;
  }

  bool read_name(std::string& name) {
    // Must come before accept(), which replaces the current token when it matches. On a mismatch
    // the caller gives up the whole command, so the stored text does no harm.
    name = current_.text;
    return accept(token_kind::file_name);
  }

  bool accept(token_kind kind) {
    if (current_.kind != kind)
      return false;
    advance();
    return true;
  }

  void advance() { current_ = scanner_.next_token(); }
  bool at_end_of_line() const { return current_.kind == token_kind::newline || at_end(); }

  script_scanner scanner_;
  // Starts as a newline, the default of token, so at_end() is false before anything has been read.
  token current_;
};

void execute(const script_command& command, librarian& library, archiver_settings& settings) {
  switch (command.keyword) {
    case token_kind::ADDLIB: library.addlib(command.archive, command.modules); break;
    case token_kind::ADDMOD: library.addmod(command.modules); break;
    case token_kind::CLEAR: library.clear(); break;
    case token_kind::CREATE: library.create(command.archive); break;
    case token_kind::DELETE: library.delete_modules(command.modules); break;
    case token_kind::DIRECTORY:
      library.directory(command.archive, command.modules, command.listing);
      break;
    case token_kind::END: library.end(); break;
    case token_kind::EXTRACT: library.extract(command.modules); break;
    case token_kind::LIST: library.list(); break;
    case token_kind::OPEN: library.open(command.archive); break;
    case token_kind::REPLACE: library.replace(command.modules); break;
    case token_kind::SAVE: library.save(); break;
    // Each VERBOSE line flips the setting, so a second one turns it off again.
    case token_kind::VERBOSE: settings.verbose = !settings.verbose; break;
    default: break;
  }
}

void prompt(const archiver_settings& settings) {
  if (settings.interactive) {
    put("KB >");
    // The prompt has no newline, so a line-buffered terminal might not show it without the flush.
    std::fflush(stdout);
  }
}

}  // namespace

int mri_emul(archiver_run& run) {
  run.settings.interactive = isatty(STDIN_FILENO);
  librarian library(run);
  script_parser parser(stdin);
  while (!parser.at_end()) {
    prompt(run.settings);
    if (std::optional<script_command> command = parser.read_line()) {
      execute(*command, library, run.settings);
      // END stops the script even if more lines follow.
      if (command->keyword == token_kind::END)
        break;
    }
  }
  return EXIT_SUCCESS;
}

}  // namespace marlkit::kb
