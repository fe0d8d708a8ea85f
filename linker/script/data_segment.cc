/*
 * Computes the addresses of the data segment's alignment, relro end and end, advancing `phase` as
 * each is first met. An empty result means that the call came out of turn and has no value yet.
 * The two adjust phases are not entered here, only obeyed.
 */
#include "linker/script/data_segment.h"

#include "linker/script/expression_evaluator.h"

namespace marlkit::vk {

std::optional<uint64_t> data_segment_state::align(uint64_t dot, uint64_t max_page,
                                                  uint64_t common_page, exp_phase evaluation) {
  const uint64_t next_page = round_up_to_multiple(dot, max_page);
  if (phase == data_segment_phase::relro_adjust)
    return base;
  if (phase == data_segment_phase::adjust) {
    if (max_page <= common_page)
      return next_page;
    // With dot 0x12345 and pages of 0x10000 and 0x1000 this is 0x20000 + 0x3000 = 0x23000. The
    // masks need powers of two.
    return next_page + ((dot + common_page - 1) & (max_page - common_page));
  }
  if (phase != data_segment_phase::none && evaluation != exp_phase::final)
    return std::nullopt;

  const uint64_t start = next_page + (dot & (max_page - 1));
  // Other evaluations get the address but record nothing.
  if (evaluation == exp_phase::allocating) {
    phase = data_segment_phase::align_seen;
    min_base = dot;
    base = start;
    page_size = common_page;
    max_page_size = max_page;
    relro_end = 0;
  }
  return start;
}

std::optional<uint64_t> data_segment_state::end_relro(uint64_t address, uint64_t offset,
                                                      exp_phase evaluation) {
  if (phase == data_segment_phase::align_seen) {
    phase = data_segment_phase::relro_seen;
    relro_end = address + offset;
    return address;
  }
  if (phase == data_segment_phase::relro_adjust) {
    // Moves the address so that address plus offset ends a page: 0x20f40 with offset 0x10 and page
    // 0x1000 returns 0x20ff0.
    relro_end = round_up_to_multiple(address + offset, page_size);
    return relro_end - offset;
  }
  if (phase == data_segment_phase::adjust || evaluation == exp_phase::final)
    return address;
  return std::nullopt;
}

std::optional<uint64_t> data_segment_state::end_segment(uint64_t address, exp_phase evaluation) {
  if (phase == data_segment_phase::align_seen || phase == data_segment_phase::relro_seen) {
    phase = data_segment_phase::end_seen;
    end = address;
    return address;
  }
  const bool adjusting =
      phase == data_segment_phase::relro_adjust || phase == data_segment_phase::adjust;
  if (adjusting || evaluation == exp_phase::final)
    return address;
  return std::nullopt;
}

}  // namespace marlkit::vk
