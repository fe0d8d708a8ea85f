#include "tools/vellox/usage.h"

#include <cstdlib>

#include "support/catalogue.h"
#include "support/format.h"
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/common/target_lists.h"

namespace marlkit::vellox {
namespace {

constexpr char action_help[] =
    "  -a, --archive-headers    Display archive header information\n"
    "  -f, --file-headers       Display the contents of the overall file header\n"
    "  -p, --private-headers    Display object format specific file header contents\n"
    "  -h, --[section-]headers  Display the contents of the section headers\n"
    "  -x, --all-headers        Display the contents of all headers\n"
    "  -d, --disassemble        Display assembler contents of executable sections\n"
    "  -D, --disassemble-all    Display assembler contents of all sections\n"
    "  -S, --source             Intermix source code with disassembly\n"
    "  -s, --full-contents      Display the full contents of all sections requested\n"
    "  -g, --debugging          Display debug information in object file\n"
    "  -e, --debugging-tags     Display debug information using ctags style\n"
    "  -G, --stabs              Display (in raw form) any STABS info in the file\n"
    "  -W[lLiaprmfFsoRt] or\n"
    "  --dwarf[=rawline,=decodedline,=info,=abbrev,=pubnames,=aranges,=macro,=frames,\n"
    "          =frames-interp,=str,=loc,=Ranges,=pubtypes]\n"
    "                           Display DWARF info in the file\n"
    "  -t, --syms               Display the contents of the symbol table(s)\n"
    "  -T, --dynamic-syms       Display the contents of the dynamic symbol table\n"
    "  -r, --reloc              Display the relocation entries in the file\n"
    "  -R, --dynamic-reloc      Display the dynamic relocation entries in the file\n"
    "  @<file>                  Read options from <file>\n"
    "  -v, --version            Display this program's version number\n"
    "  -i, --info               List object formats and architectures supported\n"
    "  -H, --help               Display this information\n";

constexpr char modifier_help[] =
    "  -b, --target=OXLNAME           Specify the target object format as OXLNAME\n"
    "  -m, --architecture=MACHINE     Specify the target architecture as MACHINE\n"
    "  -j, --section=NAME             Only display information for section NAME\n"
    "  -M, --disassembler-options=OPT Pass text OPT on to the disassembler\n"
    "  -EB --endian=big               Assume big endian format when disassembling\n"
    "  -EL --endian=little            Assume little endian format when disassembling\n"
    "      --file-start-context       Include context from start of file (with -S)\n"
    "  -I, --include=DIR              Add DIR to search list for source files\n"
    "  -l, --line-numbers             Include line numbers and filenames in output\n"
    "  -F, --file-offsets             Include file offsets when displaying information\n"
    "  -C, --demangle[=STYLE]         Decode mangled/processed symbol names\n"
    "                                  The STYLE, if specified, can be `auto', `gnu',\n"
    "                                  `lucid', `arm', `hp', `edg', `gnu-v3', `java'\n"
    "                                  or `gnat'\n"
    "  -w, --wide                     Format output for more than 80 columns\n"
    "  -z, --disassemble-zeroes       Do not skip blocks of zeroes when disassembling\n"
    "      --start-address=ADDR       Only process data whose address is >= ADDR\n"
    "      --stop-address=ADDR        Only process data whose address is <= ADDR\n"
    "      --prefix-addresses         Print complete address alongside disassembly\n"
    "      --[no-]show-raw-insn       Display hex alongside symbolic disassembly\n"
    "      --insn-width=WIDTH         Display WIDTH bytes on a signle line for -d\n"
    "      --adjust-vma=OFFSET        Add OFFSET to all displayed section addresses\n"
    "      --special-syms             Include special symbols in symbol dumps\n"
    "      --prefix=PREFIX            Add PREFIX to absolute paths for -S\n"
    "      --prefix-strip=LEVEL       Strip initial directory names for -S\n"
    "\n";

}  // namespace

void usage(FILE* stream, int status) {
  print_to(stream, tr("Usage: %s <option(s)> <file(s)>\n"), program_name());
  put_to(stream, tr(" Display information from object <file(s)>.\n"));
  put_to(stream, tr(" At least one of the following switches must be given:\n"));
  put_to(stream, tr(action_help));
  if (status != no_action_status) {
    put_to(stream, tr("\n The following switches are optional:\n"));
    put_to(stream, tr(modifier_help));
    list_supported_targets(program_name(), stream);
    list_supported_architectures(program_name(), stream);
  }
  end_usage(stream, status);
}

}  // namespace marlkit::vellox
