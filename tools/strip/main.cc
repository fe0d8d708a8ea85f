// strip, which takes symbols and sections out of object files.
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/strip/front_ends.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = marlkit::start_tool(argc, argv);
  marlkit::xexit(marlkit::strip::run_program(marlkit::strip::program_mode::strip, arguments));
}
