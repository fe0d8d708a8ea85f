/*
 * Collects stab entries and their strings, then writes both as section images. The finish step
 * moves the strings out, so it comes once, after the last add or set_value.
 */
#include "tools/debuginfo/stabs/entry_table.h"

#include <utility>

namespace marlkit::debuginfo {

uint32_t stab_entry_table::place_string(std::string_view text) {
  placed_string& placed = offsets_.lookup(text, key_storage::copy);
  // A new table item has offset 0. No placed string can have it, because the strings start with
  // one zero byte.
  if (placed.offset == 0) {
    placed.offset = static_cast<uint32_t>(strings_.size());
    byte_writer(strings_, byte_order::unknown).c_string(text);
  }
  return placed.offset;
}

size_t stab_entry_table::add(stab_type type, optional_name text, uint64_t value, uint64_t desc) {
  // The value is cut to 32 bits and desc to 16.
  entries_.push_back({.name = text ? place_string(*text) : 0,
                      .type = type,
                      .desc = static_cast<uint16_t>(desc),
                      .value = static_cast<uint32_t>(value)});
  return entries_.size() - 1;
}

void stab_entry_table::set_value(size_t place, uint64_t value) {
  entries_[place].value = static_cast<uint32_t>(value);
}

stab_images stab_entry_table::finish(byte_order order) {
  // The header's value is the size of the strings, so it must be set before they are moved.
  set_value(0, strings_.size());
  stab_images images{.strings = std::move(strings_)};
  byte_writer out(images.entries, order);
  for (const stab_entry& entry : entries_)
    write_stab_entry(out, entry);
  return images;
}

}  // namespace marlkit::debuginfo
