// Runs a job in a process of its own, with limits, in a directory that is filled afresh each time.
// Scripts can name any path, so the process is also shut into that directory where Linux allows.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "fuzz/targets/target.h"
#include "support/files.h"

namespace marlkit::fuzz {

class sandbox {
 public:
  // Makes the directory, and takes it over.
  explicit sandbox(std::string directory);

  // Whether jobs cannot reach outside the directory.
  bool is_sealed() const { return sealed_; }

  // Starts the job on that input.
  pid_t start(const job& work, std::string_view input);

  // Waits for the job. Gives its wait status, or that of an abort if it met an internal error.
  int finish(pid_t process);

  // The end of what the last job wrote to the standard error.
  std::string errors() const;

 private:
  void enter(std::string_view input) const;
  bool reported_internal_error() const;

  std::string directory_;
  std::vector<std::pair<std::string, std::string>> fixtures_;  // names and contents
  unique_file errors_;
  bool sealed_;
};

}  // namespace marlkit::fuzz
