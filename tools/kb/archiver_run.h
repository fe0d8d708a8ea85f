// One run of the archiver or the indexer: its settings, and the files that it would leave half
// made if it ended now.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "support/format.h"
#include "tools/kb/settings.h"

namespace marlkit::kb {

class archiver_run {
 public:
  archiver_run();

  // Until it is kept, the file is removed when the process exits.
  void remove_at_exit(const std::string& name) { unfinished_->insert(name); }
  void keep(const std::string& name) { unfinished_->erase(name); }

  // Ends the run unless there is somebody at the terminal who can try again.
  void maybequit() const;

  archiver_settings settings;

 private:
  std::shared_ptr<std::set<std::string>> unfinished_;  // Shared with the exit handler.
};

void vcomplain(const char* message, format_args args);

// Translates a message and prints it as it stands on the standard error stream.
void complain(const char* message, const auto&... args) {
  vcomplain(message, {args...});
}

}  // namespace marlkit::kb
