/*
 * Writes section blocks that say which addresses belong to which unit. Address ranges are kept
 * sorted and merged, and write_unit() turns a unit's ranges into blocks while noting them as
 * claimed. write_remainder() then covers what no unit claimed with one module named after the
 * output file, so it must run after every unit has been written.
 */
#include "tools/debuginfo/ieee/section_blocks.h"

#include <algorithm>
#include <iterator>

#include "tools/debuginfo/context.h"
#include "tools/debuginfo/ieee/codes.h"

namespace marlkit::debuginfo {
namespace {

// Between two ranges of one unit, a gap of this size is taken to be the unit's too.
constexpr uint64_t largest_bridged_gap = 0x1000;
// Before a unit's range, a gap of this size is taken to be padding.
constexpr uint64_t largest_padding = 0x100;

// The values themselves go into the section blocks.
enum section_kind : uint8_t { code_section = 1, data_section = 2, readonly_section = 3 };

section_kind kind_of(const ieee_section& section) {
  // The code flag is tested first, so code that is also read-only counts as code.
  if (section.flags & CODE)
    return code_section;
  return section.flags & READONLY ? readonly_section : data_section;
}

// Leaves the module's block open, and the caller has to close it with be(). The fields follow the
// order in which the reader takes them.
void begin_module(ieee_buffer& out, std::string_view name) {
  out.bb(ieee::assembler_module_block, name).id("").number(0).id("ZEP corvex");
}

void write_block(ieee_buffer& out, const ieee_section& section, uint64_t low, uint64_t high) {
  out.bb(ieee::section_block, "").number(kind_of(section)).number(section.index + 1).number(low);
  out.be().number(high - low);
}

// The first range that ends at or after the address.
auto first_reaching(const std::map<uint64_t, uint64_t>& ranges, uint64_t address) {
  const auto after = ranges.upper_bound(address);
  return after != ranges.begin() && std::prev(after)->second >= address ? std::prev(after) : after;
}

}  // namespace

// Keeps the ranges disjoint with a gap between neighbours. Empty ranges and those with an unknown
// end are ignored. With 0x100-0x200 and 0x300-0x400 present, adding 0x200-0x300 touches both and
// leaves 0x100-0x400.
void ieee_address_ranges::add(uint64_t low, uint64_t high) {
  if (low >= high || high == unknown_address)
    return;
  auto next = first_reaching(high_by_low_, low);
  while (next != high_by_low_.end() && next->first <= high) {
    low = std::min(low, next->first);
    high = std::max(high, next->second);
    next = high_by_low_.erase(next);
  }
  high_by_low_.emplace_hint(next, low, high);
}

// "dir/prog.abs" gives "prog". Without a slash, rfind() gives npos and adding 1 wraps to 0, which
// keeps the whole name.
std::string_view ieee_module_name(std::string_view file_name) {
  const std::string_view base = file_name.substr(file_name.rfind('/') + 1);
  return base.substr(0, base.rfind('.'));
}

const ieee_section* ieee_section_blocks::section_holding(uint64_t low, uint64_t high) const {
  for (const ieee_section& section : output_.sections) {
    // The start is compared first so that the subtraction cannot wrap, given low < high. A range
    // that crosses the section's end is not held.
    if (low >= section.address && high - section.address <= section.size)
      return &section;
  }
  return nullptr;
}

void ieee_section_blocks::write_unit(ieee_buffer& out, std::string_view module_name,
                                     const ieee_address_ranges& ranges) {
  begin_module(out, module_name);
  const auto end = ranges.high_by_low().end();
  for (auto next = ranges.high_by_low().begin(); next != end;) {
    const uint64_t low = next->first;
    uint64_t high = next->second;
    ++next;
    const ieee_section* section = section_holding(low, high);
    // A range that lies in no single section gets no block and is not claimed.
    if (!section)
      continue;
    // 0x1000-0x1100 and 0x1800-0x1900 lie 0x700 apart and become one block if the section holds
    // both. The ranges are sorted and disjoint, so the gap cannot wrap.
    while (next != end && next->first - high <= largest_bridged_gap &&
           next->second - section->address <= section->size) {
      high = next->second;
      ++next;
    }
    write_block(out, *section, low, high);
    // Claims the bridged gaps too, or write_gaps() would hand them out again.
    claimed_.add(low, high);
  }
  out.be();
}

// In a section 0-0x1000 with 0x80-0x800 claimed, the first 0x80 bytes count as padding and
// 0x800-0x1000 is written.
void ieee_section_blocks::write_gaps(ieee_buffer& out, const ieee_section& section) const {
  const std::map<uint64_t, uint64_t>& claimed = claimed_.high_by_low();
  const uint64_t end = section.address + section.size;
  uint64_t low = section.address;
  for (auto next = first_reaching(claimed, low); next != claimed.end() && next->first < end;
       ++next) {
    // A claimed range may begin before the section, so the order is tested before the subtraction.
    if (next->first > low && next->first - low > largest_padding)
      write_block(out, section, low, next->first);
    low = next->second;
  }
  // The tail is written whatever its size, as the padding rule holds only before a claimed range.
  if (low < end)
    write_block(out, section, low, end);
}

void ieee_section_blocks::write_remainder(ieee_buffer& out) const {
  // The gaps are gathered first, so that no empty module is written when everything is claimed.
  ieee_buffer gaps;
  for (const ieee_section& section : output_.sections)
    write_gaps(gaps, section);
  if (gaps.empty())
    return;
  begin_module(out, ieee_module_name(output_.file_name));
  out.append(gaps).be();
}

}  // namespace marlkit::debuginfo
