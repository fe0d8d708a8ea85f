/*
 * Finds where a section is aligned and which padding before those points may change. Sorting puts
 * the markers in the order that the single walk over them relies on. The walk queues starts and
 * lets each end take the oldest one, while any other live relocation empties the queue.
 */
#include "objfile/rx/link/markers.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace marlkit {
namespace {

constexpr unsigned largest_power = 31;

// A start sorts before an end at the same offset, so that empty padding still finds its start
// already open.
std::pair<uint64_t, int> sort_key(const elf_rela_record& reloc) {
  if (is_marker(reloc, RELAX_ALIGN))
    return {reloc.r_offset, 0};
  return {reloc.r_offset, is_marker(reloc, RELAX_ALIGN_END) ? 1 : 2};
}

unsigned power_of(const elf_rela_record& marker) {
  return marker.r_addend & RELAX_ALIGN_POWER;
}

// Pairs each end with the oldest open start. Ends at one offset are one point.
class alignment_finder {
 public:
  explicit alignment_finder(bool is_balanced) : is_balanced_(is_balanced) {}

  void open(elf_rela_record& marker) {
    // Where markers are missing, only the nearest start can be trusted.
    if (!is_balanced_)
      open_.clear();
    open_.push_back(&marker);
  }

  // An end with no open start still yields a point, but one with no padding and may_shrink left
  // unset. Paddings never overlap: with starts at 0x10 and 0x10 and ends at 0x12 and 0x14, the
  // second padding begins at 0x12, and its start marker is not listed because it lies elsewhere.
  void close(const elf_rela_record& marker) {
    std::vector<alignment_point>& points = found_.points;
    const uint64_t previous_end = points.empty() ? 0 : points.back().offset;
    if (points.empty() || previous_end != marker.r_offset)
      points.push_back({.padding_start = marker.r_offset, .offset = marker.r_offset});
    alignment_point& point = points.back();
    point.power = std::max(point.power, power_of(marker));
    if (open_.empty())
      return;

    elf_rela_record* start = open_.front();
    open_.pop_front();
    point.power = std::max(point.power, power_of(*start));
    if (!std::exchange(point.may_shrink, true))
      point.padding_start = std::max(start->r_offset, previous_end);
    if (start->r_offset == point.padding_start)
      found_.starts.push_back({start, points.size() - 1});
  }

  // Where something is relocated there is no padding.
  void interrupt() { open_.clear(); }

  section_alignments finish() { return std::move(found_); }

 private:
  bool is_balanced_;
  std::deque<elf_rela_record*> open_;
  section_alignments found_;
};

}  // namespace

void sort_for_relaxation(std::span<elf_rela_record> relocs) {
  // The sort must be stable, since the relocations of one operand share an offset and their order
  // is the order of calculation.
  if (!std::ranges::is_sorted(relocs, {}, sort_key))
    std::ranges::stable_sort(relocs, {}, sort_key);
}

section_alignments find_alignments(std::span<elf_rela_record> relocs, uint64_t section_size) {
  const auto count = [&](int64_t flag) {
    return std::ranges::count_if(
        relocs, [flag](const elf_rela_record& reloc) { return is_marker(reloc, flag); });
  };
  alignment_finder finder(count(RELAX_ALIGN) == count(RELAX_ALIGN_END));
  for (elf_rela_record& reloc : relocs) {
    if (reloc.type() == R_RX_NONE || reloc.r_offset > section_size)
      continue;
    if (!is_marker(reloc, RELAX_ALIGN | RELAX_ALIGN_END))
      finder.interrupt();
    else if (power_of(reloc) > largest_power)
      continue;
    else if (is_marker(reloc, RELAX_ALIGN))
      finder.open(reloc);
    else
      finder.close(reloc);
  }
  return finder.finish();
}

}  // namespace marlkit
