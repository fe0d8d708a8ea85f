#include "objfile/image/pending_data.h"

#include <algorithm>

namespace marlkit {

void pending_data::record(const section_record& section, byte_span data, uint64_t offset) {
  if (data.empty() || !section.has_all(ALLOC | LOAD))
    return;
  const uint64_t address = section.lma + offset;
  highest_address_ = std::max(highest_address_, address + data.size() - 1);
  // Among pieces of one address, a new one goes last at the end of the list and first elsewhere.
  const bool appends = pieces_.empty() || address >= pieces_.rbegin()->first;
  pieces_.emplace_hint(appends ? pieces_.end() : pieces_.lower_bound(address), address,
                       byte_vector(data.begin(), data.end()));
}

byte_span take_front(byte_span& bytes, size_t limit) {
  const byte_span front = bytes.first(std::min(limit, bytes.size()));
  bytes = bytes.subspan(front.size());
  return front;
}

}  // namespace marlkit
