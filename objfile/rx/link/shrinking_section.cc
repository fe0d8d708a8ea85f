#include "objfile/rx/link/shrinking_section.h"

#include <algorithm>

namespace marlkit {
namespace {

constexpr uint8_t nop = 0x03;

}  // namespace

shrinking_section::shrinking_section(mutable_byte_span contents,
                                     std::vector<alignment_point> points)
    : contents_(contents), points_(std::move(points)) {
  for (const alignment_point& point : points_)
    largest_alignment_ = std::max(largest_alignment_, uint64_t{1} << point.power);
}

bool shrinking_section::advance_to(uint64_t offset) {
  while (block_end() && block_end()->offset <= offset)
    close_block();
  if (offset < read_ || offset > contents_.size())
    return false;
  copy_up_to(offset);
  return true;
}

uint64_t shrinking_section::finish() {
  advance_to(contents_.size());
  return write_;
}

void shrinking_section::copy_up_to(uint64_t offset) {
  if (write_ != read_)
    std::copy(contents_.data() + read_, contents_.data() + offset, contents_.data() + write_);
  write_ += offset - read_;
  read_ = cursor_ = offset;
}

void shrinking_section::close_block() {
  alignment_point& end = points_[block_];
  copy_up_to(end.offset);
  std::fill(contents_.data() + write_, contents_.data() + read_, nop);
  const uint64_t padding = (end.offset - end.padding_start) + (read_ - write_);
  const uint64_t surplus = end.may_shrink ? padding & ~low_bits(end.power) : 0;
  end.padding_start = end.offset - padding;

  ++block_;
  write_ = end.offset - surplus;
  shifts_.push_back({end.offset, surplus});
  if (surplus != 0) {
    removals_.push_back({end.offset, write_, surplus, limit()});
    has_dropped_padding_ = true;
  }
}

mutable_byte_span shrinking_section::bytes_at_cursor() const {
  const uint64_t end = block_end() ? block_end()->padding_start : contents_.size();
  return contents_.subspan(read_, std::max(end, read_) - read_);
}

// Only the few bytes in front of the cut move; the rest follows when the cursor does.
void shrinking_section::remove(size_t distance, size_t count) {
  uint8_t* start = contents_.data() + read_;
  std::copy_backward(start, start + distance, start + distance + count);
  read_ += count;

  const uint64_t first = std::max(cursor_ + distance + 1, shifts_.back().first);
  shifts_.push_back({first, read_ - write_});
  removals_.push_back({first, write_ + distance, count, limit()});
}

uint64_t shrinking_section::moved(uint64_t offset) const {
  if (offset >= limit())
    return offset;
  if (offset >= shifts_.back().first)
    return offset - shifts_.back().distance;
  return offset - std::ranges::upper_bound(shifts_, offset, {}, &shift::first)[-1].distance;
}

uint64_t shrinking_section::resized(uint64_t offset, uint64_t size) const {
  const uint64_t start = moved(offset);
  auto cut = std::ranges::upper_bound(removals_, offset, {}, &removal::first);
  for (; cut != removals_.end() && cut->offset < start + size; ++cut) {
    if (start <= cut->offset && start + size < cut->limit)
      size -= std::min(cut->count, start + size - cut->offset);
  }
  return size;
}

bool shrinking_section::is_in_current_block(uint64_t offset) const {
  return offset < limit() && (block_ == 0 || offset >= points_[block_ - 1].offset);
}

}  // namespace marlkit
