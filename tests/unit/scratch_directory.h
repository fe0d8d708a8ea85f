// A fresh working directory for the duration of one test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace marlkit {

// The working directory belongs to the whole process, so objects must be nested, not overlapped.
class scratch_directory {
 public:
  scratch_directory() {
    // mkdtemp replaces the X's in place, so afterwards path_ holds the real name.
    if (!mkdtemp(path_.data()))
      std::abort();
    std::filesystem::current_path(path_);
  }
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;
  ~scratch_directory() {
    // Steps out first, so the process is not left in a removed directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

  const std::string& path() const { return path_; }

  // Makes the directories on the way too.
  void write(const std::string& name, std::string_view contents) const {
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }

 private:
  // Initialized before the constructor body runs, and so before the directory changes.
  std::filesystem::path previous_ = std::filesystem::current_path();
  std::string path_ = std::filesystem::temp_directory_path() / "marlkit-XXXXXX";
};

}  // namespace marlkit
