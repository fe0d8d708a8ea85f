// What DATA_SEGMENT_ALIGN, DATA_SEGMENT_RELRO_END and DATA_SEGMENT_END record in one sizing pass,
// and the values they yield when sizing runs again with a better start for the segment.
#pragma once

#include <cstdint>
#include <optional>

namespace marlkit::vk {

struct assignment_statement;
enum class exp_phase;

enum class data_segment_phase { none, align_seen, relro_seen, end_seen, relro_adjust, adjust };
enum class relro_marker { none, start, end };

struct data_segment_state {
  // The three script functions. Each is empty where it may not stand.
  std::optional<uint64_t> align(uint64_t dot, uint64_t max_page, uint64_t common_page,
                                exp_phase evaluation);
  std::optional<uint64_t> end_relro(uint64_t address, uint64_t offset, exp_phase evaluation);
  std::optional<uint64_t> end_segment(uint64_t address, exp_phase evaluation);

  data_segment_phase phase = data_segment_phase::none;
  uint64_t base = 0;
  uint64_t min_base = 0;
  uint64_t relro_end = 0;
  uint64_t end = 0;
  uint64_t page_size = 0;
  uint64_t max_page_size = 0;

  // Which bound of the relro area the last assignment held, and the assignments that hold them.
  relro_marker marker = relro_marker::none;
  const assignment_statement* relro_start_statement = nullptr;
  const assignment_statement* relro_end_statement = nullptr;
};

// Rounds up to any multiple, not only a power of two.
inline uint64_t round_up_to_multiple(uint64_t value, uint64_t multiple) {
  return multiple < 2 ? value : multiple * ((value + multiple - 1) / multiple);
}

}  // namespace marlkit::vk
