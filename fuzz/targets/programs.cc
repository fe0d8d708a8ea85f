// The targets that are whole programs, each with the command lines that it is tried under.
#include <cstdio>
#include <map>

#include "fuzz/targets/target.h"
#include "support/program.h"
#include "support/response_files.h"
#include "tools/common/command_line.h"
#include "tools/strip/front_ends.h"

// The programs' main functions, which CMakeLists.txt compiles again under these names.
int qs_main(int argc, char** argv);
int vk_main(int argc, char** argv);
int kb_main(int argc, char** argv);
int tablix_main(int argc, char** argv);
int strip_main(int argc, char** argv);
int yx_main(int argc, char** argv);
int vellox_main(int argc, char** argv);

namespace marlkit::fuzz {
namespace {

// The stripper's other command line, which is not installed as a program.
int copy_main(int argc, char** argv) {
  xexit(strip::run_program(strip::program_mode::copy, start_tool(argc, argv)));
}

void run_command(std::string_view line) {
  const std::map<std::string_view, int (*)(int, char**)> programs = {
      {"qs", qs_main},       {"vk", vk_main},     {"kb", kb_main}, {"tablix", tablix_main},
      {"strip", strip_main}, {"copy", copy_main}, {"yx", yx_main}, {"vellox", vellox_main},
  };
  std::vector<std::string> words = split_arguments(line);
  if (words.back().starts_with('<')) {
    if (!std::freopen(words.back().c_str() + 1, "r", stdin))
      give_up(words.back());
    words.pop_back();
  }
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  programs.at(words.front())(static_cast<int>(words.size()), argv.data());
}

target commands(std::string_view name, std::initializer_list<const char*> lines) {
  target made{name};
  for (const char* line : lines)
    made.jobs.push_back({line, [line] { run_command(line); }});
  return made;
}

}  // namespace

std::vector<target> program_targets() {
  return {
      commands("assembly",
               {
                   "qs input",
                   "qs input -Z --relax --gdwarf-2 -L",
                   "qs input -Z --mbig-endian-data --gstabs -R",
                   "qs input -Z -aghlms=listing --MD depends",
                   "qs input --alternate --m64bit-doubles --muse-conventional-section-names -alc",
                   "qs -Z -f <input",
               }),
      commands("linker_script",
               {
                   "vk -T input a.o b.o lib.a",
                   "vk -T input a.o b.o lib.a --noinhibit-exec -Map map --cref",
                   "vk -T input a.o b.o lib.a --noinhibit-exec --relax --gc-sections -e _start",
                   "vk -T input a.o b.o -r -M",
                   "vk -T input a.o b.o lib.a --noinhibit-exec --oformat srec",
                   "vk a.o b.o input -L. -M",
                   "vk -c input a.o b.o lib.a -M",
                   "vk --version-script input a.o b.o lib.a",
               }),
      commands("librarian_script", {"kb -M <input"}),
      commands("link",
               {
                   "vk input --noinhibit-exec",
                   "vk --whole-archive input input -z muldefs --noinhibit-exec -M --cref",
                   "vk input input -z muldefs -r",
                   "vk input -EB --noinhibit-exec",
                   "vk a.o input --noinhibit-exec -q --sort-common --warn-common --build-id",
                   "vk input --noinhibit-exec --oformat srec",
                   "vk a.o -R input --noinhibit-exec -x",
               }),
      commands("link_relax",
               {
                   "vk input --relax --noinhibit-exec",
                   "vk input --relax --noinhibit-exec -q --no-keep-memory",
                   "vk b.o input --relax --noinhibit-exec -z muldefs --gc-sections -e _start",
               }),
      commands("link_gc",
               {
                   "vk input --gc-sections -e _start --noinhibit-exec --print-gc-sections",
                   "vk a.o input input --gc-sections -e _start -z muldefs --noinhibit-exec -M",
                   "vk input --gc-sections -r -u _start -u _main -u main",
               }),
      commands("strip",
               {
                   "strip input",
                   "strip input -g -o out",
                   "strip input --strip-unneeded -x -R D_1",
                   "strip input --only-keep-debug",
                   "copy input out",
                   "copy input out --debugging",
                   "copy input out --change-addresses 0x100 -R .data --prefix-symbols x",
                   "strip input -O srec",
                   "strip input -O ihex",
                   "strip input -O tekhex",
                   "strip input -O verilog",
                   "strip input -O binary",
               }),
      commands("tools",
               {
                   "kb tv input",
                   "kb xo input",
                   "kb p input",
                   "kb rs input a.o",
                   "kb d input a.o",
                   "kb rcs new.a input",
                   "kb rcsT new.a input",
                   "tablix input",
                   "vk a.o input --noinhibit-exec",
                   "yx -aslC input",
                   "yx -S --size-sort --synthetic -f sysv input",
                   "yx -Dn -P input",
                   "vellox -xdrTR input",
               }),
      commands("response_file",
               {
                   "qs @input",
                   "qs a.s @input",
                   "vk @input",
                   "vk a.o b.o lib.a @input",
                   "kb @input",
                   "tablix @input",
                   "strip a.o @input",
                   "copy a.o @input",
                   "yx a.o @input",
                   "vellox a.o @input",
               }),
  };
}

}  // namespace marlkit::fuzz
