// A process with limits for jobs to run in, and a directory that is filled afresh for each.
// Scripts can name any path, so the process is also shut into that directory where Linux allows.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "fuzz/targets/target.h"

namespace marlkit::fuzz {

class sandbox {
 public:
  // Makes the directory, and takes it over.
  explicit sandbox(std::string directory);

  // Whether jobs cannot reach outside the directory.
  bool is_sealed() const { return sealed_; }

  pid_t start(const std::function<void()>& work) const;

  // Gives the process's wait status once it has ended or stopped.
  int await(pid_t process) const;

  // In the process, before each job: renews the files, the standard streams and the time allowed.
  void prepare(std::string_view input) const;

  // The end of what the last job wrote to the standard error.
  std::string errors() const;
  bool reported_internal_error() const;

 private:
  void enter() const;

  std::string directory_;
  std::vector<std::pair<std::string, std::string>> fixtures_;  // names and contents
  int null_device_;
  int errors_;
  bool sealed_;
};

// At most so many bytes from the end of an open file.
std::string read_end(int descriptor, size_t most);

}  // namespace marlkit::fuzz
