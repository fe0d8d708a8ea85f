// Keeps one copy of each string or constant of the input sections that allow it. Sections that
// can share contents form a group; an entity stays in the section where it was first seen.
#pragma once

#include <memory>
#include <vector>

#include "objfile/link/link_info.h"

namespace marlkit {

class merge_group;

class section_merger {
 public:
  section_merger();
  ~section_merger();

  // Merges the sections of the link's inputs and gives them their new sizes.
  [[nodiscard]] bool merge_sections(const link_info_record& info);

  // Moves the global symbols that are defined in merged sections to where their entities went.
  void move_global_symbols(link_hash_table& table) const;

 private:
  std::vector<std::unique_ptr<merge_group>> groups_;
};

}  // namespace marlkit
