// The bytes of a code section during one pass of relaxation, which takes some out from front to
// back. It borrows the contents, and keeps a log from which any old offset's new one follows.
//
// Aligned points divide the section into blocks. Bytes taken out of a block come back as NOPs at
// its end, so the next block moves only when whole units of padding can go.
#pragma once

#include <vector>

#include "support/bytes.h"

namespace marlkit {

// The padding that ends a block.
struct alignment_point {
  uint64_t padding_start = 0;
  uint64_t offset = 0;
  unsigned power = 0;
  bool may_shrink = false;  // Nothing but padding is known to lie in front of it.
};

class shrinking_section {
 public:
  // The points ascend and lie inside the contents.
  shrinking_section(mutable_byte_span contents, std::vector<alignment_point> points);

  // Moves the cursor to an old offset, closing the blocks on the way. False when it is past that.
  bool advance_to(uint64_t offset);
  // Closes all blocks and returns the new size.
  uint64_t finish();

  // From the cursor to the padding of its block.
  mutable_byte_span bytes_at_cursor() const;
  // Takes bytes out of those, at a distance above 0.
  void remove(size_t distance, size_t count);

  // Where what lay at an old offset lies now.
  uint64_t moved(uint64_t offset) const;
  // The size of something that began at an old offset.
  uint64_t resized(uint64_t offset, uint64_t size) const;

  // Where the padding of a closed block now starts.
  uint64_t padding_start(size_t point) const { return points_[point].padding_start; }

  // Whether an old offset moves together with the cursor.
  bool is_in_current_block(uint64_t offset) const;
  uint64_t largest_alignment() const { return largest_alignment_; }

  bool has_changed() const { return !removals_.empty(); }
  bool has_dropped_padding() const { return has_dropped_padding_; }

 private:
  // Old offsets from `first` on have moved down by `distance`.
  struct shift {
    uint64_t first;
    uint64_t distance;
  };

  // In the offsets of its own time. What lay at or beyond `limit` did not move.
  struct removal {
    uint64_t first;  // As in the shift that it caused.
    uint64_t offset;
    uint64_t count;
    uint64_t limit;
  };

  const alignment_point* block_end() const {
    return block_ < points_.size() ? &points_[block_] : nullptr;
  }
  uint64_t limit() const { return block_end() ? block_end()->offset : contents_.size() + 1; }
  void copy_up_to(uint64_t offset);
  void close_block();

  mutable_byte_span contents_;
  std::vector<alignment_point> points_;
  uint64_t largest_alignment_ = 0;
  size_t block_ = 0;

  // The bytes between the two have been taken out.
  uint64_t write_ = 0;
  uint64_t read_ = 0;
  uint64_t cursor_ = 0;  // The old offset of the instruction that now begins at read_.

  std::vector<shift> shifts_{{0, 0}};
  std::vector<removal> removals_;
  bool has_dropped_padding_ = false;
};

}  // namespace marlkit
