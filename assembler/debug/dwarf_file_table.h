// The files and directories that a DWARF line program refers to by number. Both count from 1.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace marlkit::qs {

class dwarf_file_table {
 public:
  struct file_entry {
    std::string name;
    uint32_t directory = 0;  // 0 for none
  };

  // The number of the file, which gets the next one if it is new.
  uint64_t get_filenum(std::string_view path);
  // Gives the file a number of the source's choosing.
  void assign(uint64_t number, std::string_view path);

  // Null for a number that has no file.
  const file_entry* find(uint64_t number) const;
  // The directory, a slash and the name.
  std::string path_of(const file_entry& file) const;

  // The source may leave gaps in the numbers.
  const std::map<uint64_t, file_entry>& files() const { return files_; }
  // Directory 1 comes first.
  const std::vector<std::string>& directories() const { return directories_; }

 private:
  file_entry split(std::string_view path);
  void store(uint64_t number, file_entry file);

  std::map<uint64_t, file_entry> files_;
  std::map<std::pair<uint32_t, std::string>, uint64_t> file_numbers_;
  std::vector<std::string> directories_;
  std::unordered_map<std::string, uint32_t> directory_numbers_;
};

}  // namespace marlkit::qs
