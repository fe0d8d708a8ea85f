// qs, the assembler.
#include <string>
#include <vector>

#include "assembler/driver/assembly.h"
#include "assembler/driver/command_line.h"
#include "objfile/core/error.h"
#include "objfile/targets/registry.h"
#include "support/program.h"

int main(int argc, char** argv) {
  // Read before anything else, so that the statistics also cover the handling of the arguments.
  const int64_t start_time = marlkit::get_run_time();
  const std::vector<std::string> arguments = marlkit::start_program(argc, argv, "zqs");
  marlkit::oxl_init();
  marlkit::oxl_set_error_program_name(arguments.front());

  marlkit::qs::options chosen;
  marlkit::qs::source_tracker tracker;
  marlkit::qs::diagnostics diag(chosen, tracker);
  marlkit::qs::parse_command_line(arguments, chosen, diag);

  marlkit::qs::assembly job(chosen, tracker, diag);
  // Registered before the run because xexit does not return. The handler may refer to locals of
  // main, which still exist when xexit is called from here.
  if (chosen.flag_print_statistics)
    marlkit::xatexit([&] { job.dump_statistics(arguments.front(), start_time); });
  marlkit::xexit(job.run(arguments));
}
