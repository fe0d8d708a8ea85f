#include "objfile/core/string_index_table.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "objfile/core/file_io.h"
#include "support/byte_writer.h"
#include "support/read_ahead.h"

namespace marlkit {
namespace {

constexpr size_t first_slot_count = 64;

// At most three slots in four are used. A text's slot is asked for ahead, and a search rarely
// leaves its line; a sparser table would cost fresh memory for every big one.
bool is_full_enough(size_t used, size_t slot_count) {
  return 4 * used >= 3 * slot_count;
}

uint32_t hash_of(std::string_view text) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(text));
}

}  // namespace

uint64_t string_index_table::add(std::string_view text) {
  if (is_full_enough(used_slots_ + 1, slots_.size()))
    grow();
  const uint32_t hash = hash_of(text);
  slot& found = find_slot(text, hash);
  if (found.end == 0) {
    append(text);
    found = {size(), static_cast<uint32_t>(text.size()), hash};
    ++used_slots_;
  }
  return found.start();
}

uint64_t string_index_table::add_last_use(std::string_view text) {
  if (!slots_.empty()) {
    const slot& found = find_slot(text, hash_of(text));
    if (found.end != 0)
      return found.start();
  }
  return append(text);
}

uint64_t string_index_table::append(std::string_view text) {
  byte_writer out(bytes_, order_);
  if (form_ == layout::length_prefixed)
    out.u16(text.size() + 1);
  const uint64_t offset = size();
  out.c_string(text);
  return offset;
}

void string_index_table::ask_for_slot(std::string_view text) const {
  if (!slots_.empty())
    ask_for(slots_[hash_of(text) & (slots_.size() - 1)]);
}

bool string_index_table::emit(object_file& file) const {
  return oxl_bwrite(file, bytes_);
}

string_index_table::slot& string_index_table::find_slot(std::string_view text, uint32_t hash) {
  for (size_t probe = hash;; ++probe) {
    slot& candidate = slots_[probe & (slots_.size() - 1)];
    if (candidate.end == 0 || (candidate.hash == hash && text_of(candidate) == text))
      return candidate;
  }
}

std::string_view string_index_table::text_of(const slot& used) const {
  return as_text(bytes_).substr(used.start(), used.length);
}

void string_index_table::reserve_texts(size_t count) {
  size_t slot_count = std::max(first_slot_count, slots_.size());
  while (is_full_enough(count + 1, slot_count))
    slot_count *= 2;
  if (slot_count > slots_.size())
    rehash(slot_count);
}

void string_index_table::grow() {
  rehash(std::max(first_slot_count, 2 * slots_.size()));
}

void string_index_table::rehash(size_t slot_count) {
  for (const slot& old : std::exchange(slots_, std::vector<slot>(slot_count))) {
    if (old.end != 0)
      find_slot(text_of(old), old.hash) = old;
  }
}

}  // namespace marlkit
