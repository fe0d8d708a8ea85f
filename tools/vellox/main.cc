// vellox, the object dumper.
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/vellox/dumper.h"

// Parsing comes first and may end the process, so a dumper is built only from accepted options.
int main(int argc, char** argv) {
  marlkit::vellox::dumper dumper(marlkit::vellox::parse_options(marlkit::start_tool(argc, argv)));
  marlkit::xexit(dumper.run());
}
