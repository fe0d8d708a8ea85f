#include "tools/strip/usage.h"

#include <cstdlib>

#include "support/catalogue.h"
#include "support/format.h"
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/common/target_lists.h"

namespace marlkit::strip {
namespace {

constexpr char strip_options_text[] =
    "  -I --input-target=<oxlname>      Assume input file is in format <oxlname>\n"
    "  -O --output-target=<oxlname>     Create an output file in format <oxlname>\n"
    "  -F --target=<oxlname>            Set both input and output format to <oxlname>\n"
    "  -p --preserve-dates              Copy modified/access timestamps to the output\n"
    "  -R --remove-section=<name>       Remove section <name> from the output\n"
    "  -s --strip-all                   Remove all symbol and relocation information\n"
    "  -g -S -d --strip-debug           Remove all debugging symbols & sections\n"
    "     --strip-unneeded              Remove all symbols not needed by relocations\n"
    "     --only-keep-debug             Strip everything but the debug information\n"
    "  -N --strip-symbol=<name>         Do not copy symbol <name>\n"
    "  -K --keep-symbol=<name>          Do not strip symbol <name>\n"
    "     --keep-file-symbols           Do not strip file symbol(s)\n"
    "  -w --wildcard                    Permit wildcard in symbol comparison\n"
    "  -x --discard-all                 Remove all non-global symbols\n"
    "  -X --discard-locals              Remove any compiler-generated symbols\n"
    "  -v --verbose                     List all object files modified\n"
    "  -V --version                     Display this program's version number\n"
    "  -h --help                        Display this output\n"
    "     --info                        List object formats & architectures supported\n"
    "  -o <file>                        Place stripped output into <file>\n";

constexpr char copy_options_text[] =
    "  -I --input-target <oxlname>      Assume input file is in format <oxlname>\n"
    "  -O --output-target <oxlname>     Create an output file in format <oxlname>\n"
    "  -B --binary-architecture <arch>  Set output arch, when input is arch-less\n"
    "  -F --target <oxlname>            Set both input and output format to <oxlname>\n"
    "     --debugging                   Convert debugging information, if possible\n"
    "  -p --preserve-dates              Copy modified/access timestamps to the output\n"
    "  -j --only-section <name>         Only copy section <name> into the output\n"
    "     --add-gnu-debuglink=<file>    Add section .gnu_debuglink linking to <file>\n"
    "  -R --remove-section <name>       Remove section <name> from the output\n"
    "  -S --strip-all                   Remove all symbol and relocation information\n"
    "  -g --strip-debug                 Remove all debugging symbols & sections\n"
    "     --strip-unneeded              Remove all symbols not needed by relocations\n"
    "  -N --strip-symbol <name>         Do not copy symbol <name>\n"
    "     --strip-unneeded-symbol <name>\n"
    "                                   Do not copy symbol <name> unless needed by\n"
    "                                     relocations\n"
    "     --only-keep-debug             Strip everything but the debug information\n"
    "     --extract-symbol              Remove section contents but keep symbols\n"
    "  -K --keep-symbol <name>          Do not strip symbol <name>\n"
    "     --keep-file-symbols           Do not strip file symbol(s)\n"
    "     --localize-hidden             Turn all ELF hidden symbols into locals\n"
    "  -L --localize-symbol <name>      Force symbol <name> to be marked as a local\n"
    "     --globalize-symbol <name>     Force symbol <name> to be marked as a global\n"
    "  -G --keep-global-symbol <name>   Localize all symbols except <name>\n"
    "  -W --weaken-symbol <name>        Force symbol <name> to be marked as a weak\n"
    "     --weaken                      Force all global symbols to be marked as weak\n"
    "  -w --wildcard                    Permit wildcard in symbol comparison\n"
    "  -x --discard-all                 Remove all non-global symbols\n"
    "  -X --discard-locals              Remove any compiler-generated symbols\n"
    "  -i --interleave <number>         Only copy one out of every <number> bytes\n"
    "  -b --byte <num>                  Select byte <num> in every interleaved block\n"
    "     --gap-fill <val>              Fill gaps between sections with <val>\n"
    "     --pad-to <addr>               Pad the last section up to address <addr>\n"
    "     --set-start <addr>            Set the start address to <addr>\n"
    "    {--change-start|--adjust-start} <incr>\n"
    "                                   Add <incr> to the start address\n"
    "    {--change-addresses|--adjust-vma} <incr>\n"
    "                                   Add <incr> to LMA, VMA and start addresses\n"
    "    {--change-section-address|--adjust-section-vma} <name>{=|+|-}<val>\n"
    "                                   Change LMA and VMA of section <name> by <val>\n"
    "     --change-section-lma <name>{=|+|-}<val>\n"
    "                                   Change the LMA of section <name> by <val>\n"
    "     --change-section-vma <name>{=|+|-}<val>\n"
    "                                   Change the VMA of section <name> by <val>\n"
    "    {--[no-]change-warnings|--[no-]adjust-warnings}\n"
    "                                   Warn if a named section does not exist\n"
    "     --set-section-flags <name>=<flags>\n"
    "                                   Set section <name>'s properties to <flags>\n"
    "     --add-section <name>=<file>   Add section <name> found in <file> to output\n"
    "     --rename-section <old>=<new>[,<flags>] Rename section <old> to <new>\n"
    "     --long-section-names {enable|disable|keep}\n"
    "                                   Handle long section names in Coff objects.\n"
    "     --change-leading-char         Force output format's leading character style\n"
    "     --remove-leading-char         Remove leading character from global symbols\n"
    "     --reverse-bytes=<num>         Reverse <num> bytes at a time, in output sections with content\n"
    "     --redefine-sym <old>=<new>    Redefine symbol name <old> to <new>\n"
    "     --redefine-syms <file>        --redefine-sym for all symbol pairs \n"
    "                                     listed in <file>\n"
    "     --srec-len <number>           Restrict the length of generated Srecords\n"
    "     --srec-forceS3                Restrict the type of generated Srecords to S3\n"
    "     --strip-symbols <file>        -N for all symbols listed in <file>\n"
    "     --strip-unneeded-symbols <file>\n"
    "                                   --strip-unneeded-symbol for all symbols listed\n"
    "                                     in <file>\n"
    "     --keep-symbols <file>         -K for all symbols listed in <file>\n"
    "     --localize-symbols <file>     -L for all symbols listed in <file>\n"
    "     --globalize-symbols <file>    --globalize-symbol for all in <file>\n"
    "     --keep-global-symbols <file>  -G for all symbols listed in <file>\n"
    "     --weaken-symbols <file>       -W for all symbols listed in <file>\n"
    "     --alt-machine-code <index>    Use the target's <index>'th alternative machine\n"
    "     --writable-text               Mark the output text as writable\n"
    "     --readonly-text               Make the output text write protected\n"
    "     --pure                        Mark the output file as demand paged\n"
    "     --impure                      Mark the output file as impure\n"
    "     --prefix-symbols <prefix>     Add <prefix> to start of every symbol name\n"
    "     --prefix-sections <prefix>    Add <prefix> to start of every section name\n"
    "     --prefix-alloc-sections <prefix>\n"
    "                                   Add <prefix> to start of every allocatable\n"
    "                                     section name\n"
    "     --file-alignment <num>        Set PE file alignment to <num>\n"
    "     --heap <reserve>[,<commit>]   Set PE reserve/commit heap to <reserve>/\n"
    "                                   <commit>\n"
    "     --image-base <address>        Set PE image base to <address>\n"
    "     --section-alignment <num>     Set PE section alignment to <num>\n"
    "     --stack <reserve>[,<commit>]  Set PE reserve/commit stack to <reserve>/\n"
    "                                   <commit>\n"
    "     --subsystem <name>[:<version>]\n"
    "                                   Set PE subsystem to <name> [& <version>]\n"
    "]  -v --verbose                     List all object files modified\n"
    "  @<file>                          Read options from <file>\n"
    "  -V --version                     Display this program's version number\n"
    "  -h --help                        Display this output\n"
    "     --info                        List object formats & architectures supported\n";

[[noreturn]] void usage(int status, const char* synopsis, const char* purpose,
                        const char* options) {
  FILE* stream = status == EXIT_SUCCESS ? stdout : stderr;
  print_to(stream, tr(synopsis), program_name());
  put_to(stream, tr(purpose));
  put_to(stream, tr(" The options are:\n"));
  put_to(stream, tr(options));
  list_supported_targets(program_name(), stream);
  end_usage(stream, status, bug_line::without_full_stop);
}

}  // namespace

void strip_usage(int status) {
  usage(status, "Usage: %s <option(s)> in-file(s)\n", " Removes symbols and sections from files\n",
        strip_options_text);
}

void copy_usage(int status) {
  usage(status, "Usage: %s [option(s)] in-file [out-file]\n",
        " Copies a binary file, possibly transforming it in the process\n", copy_options_text);
}

}  // namespace marlkit::strip
