#include "objfile/elf/strtab_builder.h"

#include <algorithm>
#include <memory>

#include "objfile/core/error.h"
#include "objfile/core/file_io.h"
#include "support/bytes.h"
#include "support/reversed.h"

namespace marlkit {

bool ends_lower(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend(),
                                      std::less<uint8_t>());
}

namespace {

// A string to be ordered by its end, through a copy of its bytes, last one first, that lies among
// the copies of the others: the sort then reads no text elsewhere in memory. The first eight bytes
// of the copy, as a number, order most pairs at once. A string that runs out first is lower, as is
// the zero padding of the number.
struct ending {
  uint64_t last_bytes;
  std::string_view reversed;
  uint32_t index;
};

ending ending_of(std::string_view backwards, uint32_t index) {
  uint64_t last_bytes = 0;
  for (size_t at = 0; at < sizeof last_bytes; ++at) {
    const auto byte = at < backwards.size() ? static_cast<uint8_t>(backwards[at]) : 0;
    last_bytes = last_bytes << 8 | byte;
  }
  return {last_bytes, backwards, index};
}

// The bytes of a string_view compare as unsigned, as those of ends_lower do. An object rather than
// a function, so that the sort's every comparison is not a call.
constexpr auto comes_first = [](const ending& a, const ending& b) {
  return a.last_bytes != b.last_bytes ? a.last_bytes < b.last_bytes : a.reversed < b.reversed;
};

}  // namespace

uint32_t elf_strtab_builder::add(std::string_view text) {
  if (text.empty())
    return 0;
  oxl_assert(!finalized());
  const auto [stored, is_new] = indexes_.try_emplace(text, static_cast<uint32_t>(entries_.size()));
  const uint32_t index = stored;
  if (is_new)
    entries_.push_back({.text = text});
  ++entries_[index].refcount;
  return index;
}

uint32_t elf_strtab_builder::add_copy(std::string_view text) {
  return add(indexes_.contains(text) ? text : copies_.emplace_back(text));
}

void elf_strtab_builder::reserve(size_t count) {
  entries_.reserve(count + 1);
  indexes_.reserve(count);
}

void elf_strtab_builder::addref(uint32_t index) {
  if (index != 0 && oxl_assert(!finalized() && index < entries_.size()))
    ++entries_[index].refcount;
}

void elf_strtab_builder::delref(uint32_t index) {
  if (index != 0 && oxl_assert(!finalized() && index < entries_.size()))
    use_reference(index);
}

void elf_strtab_builder::use_reference(uint32_t index) {
  if (oxl_assert(entries_[index].refcount > 0))
    --entries_[index].refcount;
}

void elf_strtab_builder::clear_all_refs() {
  for (elf_strtab_entry& entry : entries_)
    entry.refcount = 0;
}

// For each index, the index of the string whose bytes it uses; 0 for an unreferenced string.
std::vector<uint32_t> elf_strtab_builder::find_keepers() const {
  size_t reversed_size = 0;
  for (const elf_strtab_entry& entry : entries_)
    reversed_size += entry.refcount > 0 ? entry.text.size() : 0;
  const auto reversed_texts = std::make_unique_for_overwrite<char[]>(reversed_size);
  std::vector<ending> referenced;
  char* next = reversed_texts.get();
  for (uint32_t index = 1; index < entries_.size(); ++index) {
    if (entries_[index].refcount == 0)
      continue;
    char* const start = next;
    next = std::ranges::reverse_copy(entries_[index].text, start).out;
    referenced.push_back(ending_of({start, next}, index));
  }
  std::ranges::sort(referenced, comes_first);

  std::vector<uint32_t> keepers(entries_.size());
  ending keeper{};
  for (const ending& string : reversed(referenced)) {
    if (!keeper.reversed.starts_with(string.reversed))
      keeper = string;
    keepers[string.index] = keeper.index;
  }
  return keepers;
}

void elf_strtab_builder::finalize() {
  const std::vector<uint32_t> keepers = find_keepers();
  section_size_ = 1;
  for (uint32_t index = 1; index < entries_.size(); ++index) {
    elf_strtab_entry& entry = entries_[index];
    entry.has_own_bytes = keepers[index] == index;
    if (entry.has_own_bytes) {
      entry.offset = section_size_;
      section_size_ += entry.text.size() + 1;
    }
  }
  for (uint32_t index = 1; index < entries_.size(); ++index) {
    if (keepers[index] == 0)
      continue;
    const elf_strtab_entry& keeper = entries_[keepers[index]];
    entries_[index].offset = keeper.offset + keeper.text.size() - entries_[index].text.size();
  }
}

uint32_t elf_strtab_builder::offset(uint32_t index) {
  if (index == 0 || !oxl_assert(finalized() && index < entries_.size()))
    return 0;
  use_reference(index);
  return entries_[index].offset;
}

byte_vector elf_strtab_builder::contents() const {
  byte_vector bytes(section_size_);
  for (const elf_strtab_entry& entry : entries_) {
    oxl_assert(entry.refcount == 0);
    if (entry.has_own_bytes)
      std::ranges::copy(entry.text, bytes.begin() + entry.offset);
  }
  return bytes;
}

bool elf_strtab_builder::emit(object_file& file) const {
  return oxl_bwrite(file, contents());
}

}  // namespace marlkit
