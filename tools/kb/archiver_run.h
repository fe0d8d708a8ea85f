// One run of the archiver or the indexer: its settings, and the files that it would leave half
// made if it ended now.
#pragma once

#include <string>

#include "support/format.h"
#include "tools/common/temporaries.h"
#include "tools/kb/settings.h"

namespace marlkit::kb {

class archiver_run {
 public:
  // Until it is kept, the file is removed when the run ends or the program exits early.
  void remove_at_exit(const std::string& name) { unfinished_.add_file(name); }
  void keep(const std::string& name) { unfinished_.keep(name); }

  // Ends the run unless there is somebody at the terminal who can try again.
  void maybequit() const;

  archiver_settings settings;

 private:
  temporaries unfinished_;
};

void vcomplain(const char* message, format_args args);

// Translates a message and prints it as it stands on the standard error stream.
template <class... Args>
void complain(const char* message, const Args&... args) {
  vcomplain(message, {args...});
}

}  // namespace marlkit::kb
