// Turns the segment map of an output into program headers, placing the segments' sections.
#pragma once

#include <cstdint>

namespace marlkit {

struct link_info_record;
struct object_file;
struct section_record;

// The bytes to skip at `offset` to reach one that agrees with `address` modulo the page size.
constexpr uint64_t vma_page_aligned_bias(uint64_t address, uint64_t offset, uint64_t page_size) {
  return page_size == 0 ? 0 : (address - offset) % page_size;
}

// Whether the file header, a program header table of that size and the padding behind them have
// room below both addresses of a segment's first section.
bool headers_fit_below(const section_record& first, uint64_t table_size, uint64_t page_size);

// Places the sections of the loadable segments and leaves `next_file_position` behind them.
[[nodiscard]] bool assign_file_positions_for_load_sections(object_file& file);

// Completes the headers of the other segments, once every section has its place.
void finish_non_load_segments(object_file& file, const link_info_record* link);

}  // namespace marlkit
