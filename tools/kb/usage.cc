/*
 * Prints the help texts of the two programs, which share this code and are told apart by
 * program_mode. A wrong command line goes through usage_error() to standard error with a failing
 * status, while a request for help goes to standard output with a successful one. Both print
 * through print_usage(), which passes each entry of the chosen list to tr() and then adds the
 * supported targets.
 */
#include "tools/kb/usage.h"

#include <cstdlib>

#include "support/catalogue.h"
#include "support/format.h"
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/common/target_lists.h"

namespace marlkit::kb {
namespace {

// A "%s" stands for the program's name.
constexpr const char* archiver_usage[] = {
    "Usage: %s [emulation options] [-]{dmpqrstx}[abcfilNoPsSuvV] [member-name] [count] archive-file file...\n",
    "       %s -M [<mri-script]\n",
    " commands:\n",
    "  d            - delete file(s) from the archive\n",
    "  m[ab]        - move file(s) in the archive\n",
    "  p            - print file(s) found in the archive\n",
    "  q[f]         - quick append file(s) to the archive\n",
    "  r[ab][f][u]  - replace existing or insert new file(s) into the archive\n",
    "  t            - display contents of archive\n",
    "  x[o]         - extract file(s) from the archive\n",
    " command specific modifiers:\n",
    "  [a]          - put file(s) after [member-name]\n",
    "  [b]          - put file(s) before [member-name] (same as [i])\n",
    "  [D]          - use zero for timestamps and uids/gids\n",
    "  [N]          - use instance [count] of name\n",
    "  [f]          - truncate inserted file names\n",
    "  [P]          - use full path names when matching\n",
    "  [o]          - preserve original dates\n",
    "  [u]          - only replace files that are newer than current archive contents\n",
    " generic modifiers:\n",
    "  [c]          - do not warn if the library had to be created\n",
    "  [s]          - create an archive index (cf. tablix)\n",
    "  [S]          - do not build a symbol table\n",
    "  [T]          - make a thin archive\n",
    "  [v]          - be verbose\n",
    "  [V]          - display the version number\n",
    "  @<file>      - read options from <file>\n",
    " emulation options: \n",
    "  No emulation specific options\n",
};

// Where no comma follows a string, the compiler joins it to the next one, so an entry may hold
// several lines. tr() is given whole entries, so splitting or joining them changes the texts it is
// asked for.
constexpr const char* indexer_usage[] = {
    "Usage: %s [options] archive\n",
    " Generate an index to speed access to archives\n",
    " The options are:\n"
    "  @<file>                      Read options from <file>\n",
    "  -t                           Update the archive's symbol map timestamp\n"
    "  -h --help                    Print this help message\n"
    "  -v --version                 Print version information\n",
};

void print_usage(program_mode mode, FILE* stream) {
  using text_list = std::span<const char* const>;
  // The two arrays have different lengths and so different types; turning both into spans gives
  // the conditional expression one type.
  for (const char* text :
       mode == program_mode::archiver ? text_list(archiver_usage) : text_list(indexer_usage))
    print_to(stream, tr(text), program_name());
  list_supported_targets(program_name(), stream);
}

}  // namespace

void usage_error(program_mode mode) {
  print_usage(mode, stderr);
  end_usage(stderr, EXIT_FAILURE);
}

// Looks at the first argument only, and only for the two long spellings. With anything else, or
// with no arguments, it returns without output and the caller carries on with the command line.
void answer_help_or_version(program_mode mode, std::span<const std::string> arguments) {
  if (arguments.empty())
    return;
  if (arguments[0] == "--version")
    print_version(mode == program_mode::archiver ? "kb" : "tablix");
  if (arguments[0] == "--help") {
    print_usage(mode, stdout);
    end_usage(stdout, EXIT_SUCCESS, bug_line::without_full_stop);
  }
}

}  // namespace marlkit::kb
