// The blocks that tell which parts of which sections belong to each unit, and to none.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "tools/debuginfo/ieee/module.h"
#include "tools/debuginfo/ieee/output.h"

namespace marlkit::debuginfo {

// Ranges that overlap or touch are merged.
class ieee_address_ranges {
 public:
  // An empty range, or one with an unknown end, is left out.
  void add(uint64_t low, uint64_t high);
  const std::map<uint64_t, uint64_t>& high_by_low() const { return high_by_low_; }

 private:
  std::map<uint64_t, uint64_t> high_by_low_;
};

// A file's name without its directory and its last extension.
std::string_view ieee_module_name(std::string_view file_name);

class ieee_section_blocks {
 public:
  explicit ieee_section_blocks(const ieee_module& output) : output_(output) {}

  void write_unit(ieee_buffer& out, std::string_view module_name,
                  const ieee_address_ranges& ranges);
  // What no unit has claimed goes to a module that is named after the output.
  void write_remainder(ieee_buffer& out) const;

 private:
  const ieee_section* section_holding(uint64_t low, uint64_t high) const;
  void write_gaps(ieee_buffer& out, const ieee_section& section) const;

  const ieee_module& output_;
  ieee_address_ranges claimed_;
};

}  // namespace marlkit::debuginfo
