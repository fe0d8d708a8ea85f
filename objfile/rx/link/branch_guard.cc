#include "objfile/rx/link/branch_guard.h"

#include <algorithm>
#include <utility>

#include "objfile/rx/relocation_table.h"

namespace marlkit {
namespace {

// The section's start, and the points of its largest alignment.
std::vector<uint64_t> find_anchors(std::span<const alignment_point> points, unsigned power) {
  std::vector<uint64_t> anchors{0};
  for (const alignment_point& point : points) {
    if (point.power == power)
      anchors.push_back(point.offset);
  }
  return anchors;
}

}  // namespace

branch_guard::branch_guard(const section_record& section, std::span<elf_rela_record> relocs,
                           std::span<const alignment_point> points,
                           const rx_operand_reader& operands) {
  if (points.empty())
    return;
  const unsigned power = std::ranges::max(points, {}, &alignment_point::power).power;
  const std::vector<uint64_t> anchors = find_anchors(points, power);
  // One pass adds less than this to any distance.
  const int64_t growth = int64_t{1} << power;

  for (elf_rela_record& reloc : relocs) {
    const rx_field& field = rx_field_of(reloc.type());
    if (!rx_reloc_kind(reloc.type()).pc_relative || field.source != rx_value_source::symbol)
      continue;
    std::span<elf_rela_record> run(&reloc, 1);
    const rx_operand target = operands.rx_offset_for_reloc(run);
    const uint64_t from = reloc.r_offset - field.distance_from_opcode();
    const uint64_t to = target.offset_in_home;
    if (target.home != &section || std::max(from, to) > section.size)
      continue;
    const auto distance = static_cast<int64_t>(to - from);
    if (field.range.holds(distance) &&
        !field.range.holds(distance + (distance < 0 ? -growth : growth)))
      branches_.push_back(
          {from, to, field.range, std::ranges::upper_bound(anchors, std::min(from, to))[-1]});
  }
}

bool branch_guard::freeze_for_broken_branches(const shrinking_section& result) {
  const auto is_broken = [&](const tight_branch& branch) {
    const auto distance = static_cast<int64_t>(result.moved(branch.to) - result.moved(branch.from));
    return !branch.is_protected &&
           (distance > branch.reach.most || distance < std::min<int64_t>(branch.reach.least, 0));
  };
  if (std::ranges::none_of(branches_, is_broken))
    return false;

  // Sparing some branches may break others. Rather than go round again, spare them all.
  const bool spares_all = std::exchange(has_failed_before_, true);
  for (tight_branch& branch : branches_) {
    if (spares_all || is_broken(branch))
      protect(branch);
  }
  return true;
}

void branch_guard::protect(tight_branch& branch) {
  branch.is_protected = true;
  const uint64_t lower_end = std::min(branch.from, branch.to);
  frozen_.resize(std::max<uint64_t>(frozen_.size(), lower_end));
  for (uint64_t offset = lower_end; offset > branch.anchor && !frozen_[offset - 1]; --offset)
    frozen_[offset - 1] = true;
}

}  // namespace marlkit
