// tablix, the indexer of archives.
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/kb/indexer.h"

// Drops the first argument, the program's own name, and exits with the status run_indexer()
// returns.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments = marlkit::start_tool(argc, argv);
  marlkit::xexit(marlkit::kb::run_indexer(std::span(arguments).subspan(1)));
}
