// Files and directories that are removed when their owner goes away or the program ends early.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace marlkit {

class temporaries {
 public:
  temporaries();
  temporaries(const temporaries&) = delete;
  temporaries& operator=(const temporaries&) = delete;
  ~temporaries();

  // They are removed newest first, so a directory is added before what it holds.
  void add_file(const std::string& path) { paths_->push_back({path, kind::file}); }
  void add_directory(const std::string& path) { paths_->push_back({path, kind::directory}); }

  void keep(const std::string& path);
  void keep_all() { paths_->clear(); }

 private:
  enum class kind { file, directory };

  struct entry {
    std::string path;
    kind type;
  };

  static void remove_all(const std::vector<entry>& paths);

  // Shared with the exit handler, which outlives this object.
  std::shared_ptr<std::vector<entry>> paths_ = std::make_shared<std::vector<entry>>();
};

}  // namespace marlkit
