#include "tools/yx/usage.h"

#include <cstdlib>

#include "support/catalogue.h"
#include "support/format.h"
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/common/target_lists.h"

namespace marlkit::yx {
namespace {

constexpr char option_help[] =
    " The options are:\n"
    "  -a, --debug-syms       Display debugger-only symbols\n"
    "  -A, --print-file-name  Print name of the input file before every symbol\n"
    "  -B                     Same as --format=bsd\n"
    "  -C, --demangle[=STYLE] Decode low-level symbol names into user-level names\n"
    "                          The STYLE, if specified, can be `auto' (the default),\n"
    "                          `gnu', `lucid', `arm', `hp', `edg', `gnu-v3', `java'\n"
    "                          or `gnat'\n"
    "      --no-demangle      Do not demangle low-level symbol names\n"
    "  -D, --dynamic          Display dynamic symbols instead of normal symbols\n"
    "      --defined-only     Display only defined symbols\n"
    "  -e                     (ignored)\n"
    "  -f, --format=FORMAT    Use the output format FORMAT.  FORMAT can be `bsd',\n"
    "                           `sysv' or `posix'.  The default is `bsd'\n"
    "  -g, --extern-only      Display only external symbols\n"
    "  -l, --line-numbers     Use debugging information to find a filename and\n"
    "                           line number for each symbol\n"
    "  -n, --numeric-sort     Sort symbols numerically by address\n"
    "  -o                     Same as -A\n"
    "  -p, --no-sort          Do not sort the symbols\n"
    "  -P, --portability      Same as --format=posix\n"
    "  -r, --reverse-sort     Reverse the sense of the sort\n";

constexpr char further_option_help[] =
    "  -S, --print-size       Print size of defined symbols\n"
    "  -s, --print-armap      Include index for symbols from archive members\n"
    "      --size-sort        Sort symbols by size\n"
    "      --special-syms     Include special symbols in the output\n"
    "      --synthetic        Display synthetic symbols as well\n"
    "  -t, --radix=RADIX      Use RADIX for printing symbol values\n"
    "      --target=OXLNAME   Specify the target object format as OXLNAME\n"
    "  -u, --undefined-only   Display only undefined symbols\n"
    "  -X 32_64               (ignored)\n"
    "  @FILE                  Read options from FILE\n"
    "  -h, --help             Display this information\n"
    "  -V, --version          Display this program's version number\n"
    "\n";

}  // namespace

void usage(FILE* stream, int status) {
  print_to(stream, tr("Usage: %s [option(s)] [file(s)]\n"), program_name());
  put_to(stream, tr(" List symbols in [file(s)] (a.out by default).\n"));
  put_to(stream, tr(option_help));
  put_to(stream, tr(further_option_help));
  list_supported_targets(program_name(), stream);
  end_usage(stream, status);
}

}  // namespace marlkit::yx
