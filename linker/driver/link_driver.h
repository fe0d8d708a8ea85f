// One run of the linker, from its arguments to its exit status.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "linker/driver/link_callbacks.h"
#include "linker/driver/link_job.h"
#include "linker/output/cross_references.h"
#include "support/files.h"

namespace marlkit::vk {

class link_driver {
 public:
  // The first argument is the program's name. The arguments must outlive the driver.
  explicit link_driver(std::span<const std::string> arguments);

  // Ends the process, so that its exit handler finds the driver alive.
  [[noreturn]] void run();

 private:
  void prepare();
  void read_command_line();
  void read_default_script();
  void show_script();
  void require_inputs();
  void link();
  void open_map_file();
  void write_reports();
  int finish();
  // The name of the copy that --force-exe-suffix asks for, when one is to be made.
  std::optional<std::string> executable_copy() const;
  void print_statistics() const;
  void remove_output();

  std::span<const std::string> arguments_;
  int64_t start_time_;
  link_job job_;
  linker_options& options_ = job_.options;
  diagnostics& messages_ = job_.messages;
  cref_table references_{options_.link_info, messages_};
  link_callbacks callbacks_{job_.script, job_.loader, job_.sets, references_, options_, messages_};
  // A map runs to megabytes, which the stream's own buffer of a block would write in thousands
  // of calls. The buffer outlives the stream.
  std::vector<char> map_buffer_;
  unique_file map_file_;
};

}  // namespace marlkit::vk
