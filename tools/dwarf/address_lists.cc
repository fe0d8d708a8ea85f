#include "tools/dwarf/address_lists.h"

#include <algorithm>
#include <bit>

#include "objfile/lines/dwarf_fields.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/dwarf/location_expression.h"
#include "tools/dwarf/report.h"
#include "tools/dwarf/units.h"

namespace marlkit::dwarf_dump {
namespace {

void display_arange_tuples(debug_section& section, byte_reader in, size_t set_start,
                           unsigned address_size) {
  put(address_size > 4 ? tr("\n    Address            Length\n") : tr("\n    Address    Length\n"));
  const size_t tuple_size = 2 * address_size;
  const size_t header_size = in.offset() - set_start;
  in.skip(align_up(header_size, tuple_size) - header_size);
  while (in.remaining() >= tuple_size) {
    const uint64_t address = section.byte_get(in, address_size);
    const uint64_t length = section.byte_get(in, address_size);
    if (section.abandoned)
      return;
    put("    ");
    print_dwarf_vma(address, address_size);
    print_dwarf_vma(length, address_size);
    put("\n");
  }
}

// Leaves `in` at the next set. False ends the dump.
bool display_arange_set(const dump_context& context, debug_section& section, byte_reader& in) {
  const size_t start = in.offset();
  const initial_length extent = read_initial_length(in);
  const uint16_t version = in.u16();
  const uint64_t unit_offset = in.uint(extent.offset_size);
  const unsigned pointer_size = in.u8();
  const unsigned segment_size = in.u8();

  check_unit_offset(context, section, unit_offset);
  if (version != 2 && version != 3) {
    warn("Only DWARF 2 and 3 aranges are currently supported.\n");
    return false;
  }
  print(tr("  Length:                   %ld\n"), static_cast<int64_t>(extent.length));
  print(tr("  Version:                  %d\n"), version);
  print(tr("  Offset into .debug_info:  0x%lx\n"), unit_offset);
  print(tr("  Pointer Size:             %d\n"), pointer_size);
  print(tr("  Segment Size:             %d\n"), segment_size);
  if (!std::has_single_bit(pointer_size + segment_size)) {
    warn("Pointer size + Segment size is not a power of two.\n");
    return false;
  }
  display_arange_tuples(section, section.reader(in.offset(), extent.end), start,
                        pointer_size + segment_size);
  in = section.reader(extent.end);
  return !section.abandoned;
}

// A range list or a location list, and the unit that refers to it.
struct list_reference {
  uint64_t offset;
  const debug_unit_info* unit;
  bool have_frame_base = false;
};

// Walks the entries of a list, showing those that are not address ranges itself.
class list_reader {
 public:
  list_reader(debug_section& section, const list_reference& list)
      : in(section.reader(list.offset)),
        section_(section),
        offset_(list.offset),
        pointer_size_(list.unit->pointer_size),
        base_address_(list.unit->base_address) {}

  // Moves to the next range and begins its line; false at the end of the list.
  bool next_range() {
    while (in.remaining() >= 2 * pointer_size_) {
      begin_ = section_.byte_get_signed(in, pointer_size_);
      end_ = section_.byte_get_signed(in, pointer_size_);
      if (section_.abandoned)
        return false;
      print("    %8.8lx ", offset_);
      if (begin_ == 0 && end_ == 0) {
        put(tr("<End of list>\n"));
        terminated = true;
        return false;
      }
      if (begin_ != base_address_marker || end_ == base_address_marker)
        return true;
      display_pair(0);
      put(tr("(base address)\n"));
      base_address_ = end_;
    }
    return false;
  }

  void display_range() const { display_pair(base_address_); }

  // What is odd about the range, if anything.
  std::string_view remark() const {
    if (begin_ == end_)
      return tr("(start == end)");
    return begin_ > end_ ? tr("(start > end)") : "";
  }

  // Where the next list would be expected.
  uint64_t position() const { return std::max<uint64_t>(in.offset(), offset_); }

  byte_reader in;
  bool terminated = false;

 private:
  static constexpr uint64_t base_address_marker = UINT64_MAX;

  void display_pair(uint64_t base) const {
    print_dwarf_vma(base + begin_, pointer_size_);
    print_dwarf_vma(base + end_, pointer_size_);
  }

  debug_section& section_;
  uint64_t offset_;
  size_t pointer_size_;
  uint64_t base_address_;
  uint64_t begin_ = 0;
  uint64_t end_ = 0;
};

bool can_display_lists(dump_context& context, const debug_section& section) {
  return !section.display_if_empty() && require_debug_info(context, section);
}

void check_adjacent(uint64_t previous_end, uint64_t start, std::string_view section_name) {
  if (previous_end < start)
    warn("There is a hole [0x%lx - 0x%lx] in %s section.\n", previous_end, start, section_name);
  else if (previous_end > start)
    warn("There is an overlap [0x%lx - 0x%lx] in %s section.\n", previous_end, start, section_name);
}

// The units should refer to a list that starts the section. `late_start` is given the section's
// name and the first list's offset.
void check_first_list(const debug_section& section, std::span<const list_reference> lists,
                      const char* none, const char* late_start) {
  if (lists.empty())
    error(none);
  else if (lists.front().offset != 0)
    warn(late_start, section.name, lists.front().offset);
}

// These two return the position after the list.
uint64_t display_range_list(debug_section& section, const list_reference& list) {
  list_reader entries(section, list);
  while (entries.next_range()) {
    entries.display_range();
    print("%s\n", entries.remark());
  }
  return entries.position();
}

uint64_t display_location_list(debug_section& section, const list_reference& list) {
  if (list.offset >= section.size()) {
    warn("Offset 0x%lx is bigger than .debug_loc section size.\n", list.offset);
    return list.offset;
  }
  list_reader entries(section, list);
  while (entries.next_range() && entries.in.remaining() >= sizeof(uint16_t)) {
    const uint16_t length = entries.in.u16();
    if (length > entries.in.remaining())
      break;
    entries.display_range();
    display_location(section, entries.in.bytes(length), list.unit->pointer_size, list.unit->offset,
                     list.have_frame_base);
    if (const std::string_view remark = entries.remark(); !remark.empty())
      print(" %s", remark);
    put("\n");
  }
  if (!entries.terminated && !section.abandoned)
    warn("Location list starting at offset 0x%lx is not terminated.\n", list.offset);
  return entries.position();
}

uint64_t display_lists(debug_section& section, std::span<const list_reference> lists,
                       std::string_view name_in_warnings,
                       uint64_t (*display_list)(debug_section&, const list_reference&)) {
  uint64_t position = lists.empty() ? 0 : lists.front().offset;
  for (const list_reference& list : lists) {
    check_adjacent(position, list.offset, name_in_warnings);
    position = display_list(section, list);
    if (section.abandoned)
      return section.size();
  }
  return position;
}

}  // namespace

void display_debug_aranges(dump_context& context, debug_section& section) {
  section.print_heading();
  load_debug_info(context);
  byte_reader in = section.reader();
  while (!in.at_end() && display_arange_set(context, section, in)) {
  }
  put("\n");
}

void display_debug_ranges(dump_context& context, debug_section& section) {
  if (!can_display_lists(context, section))
    return;
  std::vector<list_reference> lists;
  for (const debug_unit_info& unit : context.debug_information) {
    for (uint64_t offset : unit.range_lists)
      lists.push_back({offset, &unit});
  }
  std::ranges::stable_sort(lists, {}, &list_reference::offset);
  check_first_list(section, lists, "No range lists in .debug_info section!\n",
                   "Range lists in %s section start at 0x%lx\n");

  section.print_heading();
  put(tr("    Offset   Begin    End\n"));
  display_lists(section, lists, section.name, display_range_list);
  put("\n");
}

void display_debug_loc(dump_context& context, debug_section& section) {
  if (!can_display_lists(context, section))
    return;
  std::vector<list_reference> lists;
  for (const debug_unit_info& unit : context.debug_information) {
    for (const location_list_use& use : unit.location_lists)
      lists.push_back({use.offset, &unit, use.have_frame_base});
  }
  if (!std::ranges::is_sorted(lists, {}, &list_reference::offset))
    error("Location lists in .debug_info section aren't in ascending order!\n");
  check_first_list(section, lists, "No location lists in .debug_info section!\n",
                   "Location lists in %s section start at 0x%lx\n");

  section.print_heading();
  put(tr("    Offset   Begin    End      Expression\n"));
  const uint64_t end = display_lists(section, lists, ".debug_loc", display_location_list);
  if (end < section.size()) {
    warn("There are %ld unused bytes at the end of section %s\n", section.size() - end,
         section.name);
  }
  put("\n");
}

}  // namespace marlkit::dwarf_dump
