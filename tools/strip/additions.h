// What a copy holds that its input did not: added sections, a debug link, gap filling and padding.
// Room is made for them before any contents are written. Each operation reports its own failure.
#pragma once

#include <vector>

#include "tools/strip/settings.h"

namespace marlkit::strip {

class output_additions {
 public:
  output_additions(copy_settings& settings, object_file& output)
      : settings_(settings), output_(output) {}

  [[nodiscard]] bool create_sections();
  [[nodiscard]] bool extend_sections();
  [[nodiscard]] bool write();

 private:
  struct new_section {
    section_record* section;
    std::string_view contents;
  };

  // The end of a section, from `start` on, that is to be filled.
  struct gap {
    section_record* section;
    uint64_t start;
  };

  [[nodiscard]] bool create_section(const added_section& added);
  [[nodiscard]] bool extend(section_record& section, uint64_t end_address, const char* failure);
  [[nodiscard]] bool fill(const gap& space);

  copy_settings& settings_;
  object_file& output_;
  std::vector<new_section> new_sections_;
  section_record* debug_link_ = nullptr;
  std::vector<gap> gaps_;
};

}  // namespace marlkit::strip
