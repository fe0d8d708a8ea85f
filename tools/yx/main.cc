// yx, the symbol lister.
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/yx/lister.h"

int main(int argc, char** argv) {
  marlkit::yx::lister lister(marlkit::yx::parse_options(marlkit::start_tool(argc, argv)));
  marlkit::xexit(lister.run());
}
