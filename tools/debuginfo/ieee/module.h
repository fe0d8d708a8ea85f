// What the IEEE-695 reader and writer need to know of the object file around the records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "objfile/core/object_file.h"

namespace marlkit::debuginfo {

struct ieee_section {
  int index = 0;
  int target_index = 0;
  uint64_t address = 0;
  uint64_t size = 0;
  section_flags flags = 0;
};

struct ieee_module {
  std::string_view file_name;
  architecture arch = architecture::unknown;
  std::vector<ieee_section> sections;

  // Two architectures number their registers differently in these records.
  uint64_t register_from_ieee(uint64_t number) const;
  uint64_t register_to_ieee(uint64_t number) const;
};

ieee_module describe_ieee_module(const object_file& file);

}  // namespace marlkit::debuginfo
