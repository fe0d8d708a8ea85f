// Decides which sections of one input are left out of its copy.
#pragma once

#include <vector>

#include "tools/strip/settings.h"

namespace marlkit::strip {

// The symbol that names an ELF section group, out of the file's symbols as read; null if none.
symbol_record* group_signature(const section_record& group, symbol_span symbols);

class section_filter {
 public:
  section_filter(const copy_settings& settings, const object_file& input, symbol_span symbols);

  // For a section of the input or a pseudo-section.
  bool is_strip_section(const section_record& section) const {
    return section.is_pseudo() ? is_deselected(section) : stripped_[section.index];
  }

 private:
  bool is_deselected(const section_record& section) const;
  bool strips_debugging() const;
  bool strips_group(const section_record& group, symbol_span symbols) const;

  const copy_settings& settings_;
  std::vector<bool> stripped_;
};

}  // namespace marlkit::strip
