/*
 * Removes what is still listed, from the destructor or from an exit handler that shares the same
 * list. The destructor empties the list afterwards, so the handler does not remove those paths
 * again.
 */
#include "tools/common/temporaries.h"

#include <unistd.h>

#include "support/files.h"
#include "support/program.h"
#include "support/reversed.h"

namespace marlkit {

temporaries::temporaries() {
  xatexit([paths = paths_] { remove_all(*paths); });
}

temporaries::~temporaries() {
  remove_all(*paths_);
  paths_->clear();
}

void temporaries::keep(const std::string& path) {
  std::erase_if(*paths_, [&](const entry& temporary) { return temporary.path == path; });
}

void temporaries::remove_all(const std::vector<entry>& paths) {
  // `rmdir` takes only empty directories, so their contents have to go first.
  for (const entry& temporary : reversed(paths)) {
    if (temporary.type == kind::directory)
      rmdir(temporary.path.c_str());
    else
      unlink_if_ordinary(temporary.path);
  }
}

}  // namespace marlkit
