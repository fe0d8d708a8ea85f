/*
 * Prints the assembler's help, version and configuration texts and then returns; ending the
 * process, where an option calls for it, is left to the caller. The help is held in two tables,
 * one for general options and one for those of the target, and show_usage prints both, calling
 * md_show_usage for the second. Messages pass through tr first; those with values to fill in go on
 * to print or print_to, finished texts to put.
 */
#include "assembler/driver/usage.h"

#include "assembler/version.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "support/settings.h"

namespace marlkit::qs {
namespace {

// clang-format off
constexpr const char* general_help[] = {
    "Options:\n"
    "  -a[sub-option...]\t  turn on listings\n"
    "                      \t  Sub-options [default hls]:\n"
    "                      \t  c      omit false conditionals\n"
    "                      \t  d      omit debugging directives\n"
    "                      \t  g      include general info\n"
    "                      \t  h      include high-level source\n"
    "                      \t  l      include assembly\n"
    "                      \t  m      include macro expansions\n"
    "                      \t  n      omit forms processing\n"
    "                      \t  s      include symbols\n"
    "                      \t  =FILE  list to FILE (must be last sub-option)\n",
    "  --alternate             initially turn on alternate macro syntax\n",
    "  -D                      produce assembler debugging messages\n",
    "  --debug-prefix-map OLD=NEW  Map OLD to NEW in debug information\n",
    "  --defsym SYM=VAL        define symbol SYM to given value\n",
    "  --execstack             require executable stack for this object\n",
    "  --noexecstack           don't require executable stack for this object\n",
    "  -f                      skip whitespace and comment preprocessing\n",
    "  -g --gen-debug          generate debugging information\n",
    "  --gstabs                generate STABS debugging information\n",
    "  --gstabs+               generate STABS debug info with ZEP extensions\n",
    "  --gdwarf-2              generate DWARF2 debugging information\n",
    "  --hash-size=<value>     set the hash table size close to <value>\n",
    "  --help                  show this message and exit\n",
    "  --target-help           show target specific options\n",
    "  -I DIR                  add DIR to search list for .include directives\n",
    "  -J                      don't warn about signed overflow\n",
    "  -K                      warn when differences altered for long displacements\n",
    "  -L,--keep-locals        keep local symbols (e.g. starting with `L')\n",
    "  -M,--mri                assemble in MRI compatibility mode\n",
    "  --MD FILE               write dependency information in FILE (default none)\n",
    "  -nocpp                  ignored\n",
    "  -o OBJFILE              name the object-file output OBJFILE (default a.out)\n",
    "  -R                      fold data section into text section\n",
    "  --reduce-memory-overheads \n"
    "                          prefer smaller memory use at the cost of longer\n"
    "                          assembly times\n",
    "  --statistics            print various measured statistics from execution\n",
    "  --strip-local-absolute  strip local absolute symbols\n",
    "  --traditional-format    Use same format as native assembler when possible\n",
    "  --version               print assembler version number and exit\n",
    "  -W  --no-warn           suppress warnings\n",
    "  --warn                  don't suppress warnings\n",
    "  --fatal-warnings        treat warnings as errors\n",
    "  -w                      ignored\n",
    "  -X                      ignored\n",
    "  -Z                      generate object file even after errors\n",
    "  --listing-lhs-width     set the width in words of the output data column of\n"
    "                          the listing\n",
    "  --listing-lhs-width2    set the width in words of the continuation lines\n"
    "                          of the output data column; ignored if smaller than\n"
    "                          the width of the first line\n",
    "  --listing-rhs-width     set the max width in characters of the lines from\n"
    "                          the source file\n",
    "  --listing-cont-lines    set the maximum number of continuation lines used\n"
    "                          for the output data column of the listing\n",
    "  @FILE                   read options from FILE\n",
};
// clang-format on

constexpr const char* target_help[] = {
    " RX specific command line options:\n",
    "  --mbig-endian-data\n",
    "  --mlittle-endian-data [default]\n",
    "  --m32bit-doubles [default]\n",
    "  --m64bit-doubles\n",
    "  --muse-conventional-section-names\n",
    "  --muse-renesas-section-names [default]\n",
    "  --msmall-data-limit\n",
};

}  // namespace

// The calls fix the order: the usage line, the general options, those of the target, a blank line
// and where to report bugs. A text added to general_help needs no change here.
void show_usage(std::string_view program_name) {
  print(tr("Usage: %s [option...] [asmfile...]\n"), program_name);
  // Each entry is passed to tr whole, so one that spans several lines, like that for -a, is a
  // single message.
  for (const char* text : general_help)
    put(tr(text));
  // --target-help calls the same function, so both ways of asking show the same list.
  md_show_usage();
  put("\n");
  print(tr("Report bugs to %s\n"), settings::bug_address);
}

// The first entry of the table is its heading, so the list can stand by itself for --target-help
// as well as inside show_usage.
void md_show_usage() {
  for (const char* text : target_help)
    put(tr(text));
}

// Here version_text is printed as the assembler's version, whereas print_version_id takes
// assembler_version for that and prints version_text as the version of OXL.
void show_version() {
  print(tr("ZEP assembler %s\n"), settings::version_text);
  print(tr("This assembler was configured for a target of `%s'.\n"), settings::triplet);
}

// -v does not end the run, so its line goes to the standard error stream and stays out of whatever
// the run writes to the standard output. The command line parser sees to it that repeated -v
// prints it once.
void print_version_id() {
  print_to(stderr, tr("ZEP assembler version %s (%s) using OXL version %s\n"), assembler_version,
           settings::triplet, settings::version_text);
}

// Only the target name depends on `chosen`. The parser calls this as soon as it meets
// --dump-config, so options further right have no effect on what is shown.
void dump_config(const options& chosen) {
  print_to(stderr, tr("alias = %s\n"), settings::triplet);
  print_to(stderr, tr("canonical = %s\n"), settings::triplet);
  print_to(stderr, tr("cpu-type = %s\n"), "rx");
  print_to(stderr, tr("oxl-target = %s\n"), chosen.target_name());
}

}  // namespace marlkit::qs
