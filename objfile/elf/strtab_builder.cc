#include "objfile/elf/strtab_builder.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/core/file_io.h"
#include "support/bytes.h"
#include "support/reversed.h"

namespace marlkit {

bool ends_lower(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend(),
                                      std::less<uint8_t>());
}

uint32_t elf_strtab_builder::add(std::string_view text) {
  if (text.empty())
    return 0;
  oxl_assert(!finalized());
  const auto [place, is_new] = indexes_.try_emplace(text, entries_.size());
  if (is_new)
    entries_.push_back({.text = text});
  ++entries_[place->second].refcount;
  return place->second;
}

uint32_t elf_strtab_builder::add_copy(std::string_view text) {
  return add(indexes_.contains(text) ? text : copies_.emplace_back(text));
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
  std::vector<uint32_t> referenced;
  for (uint32_t index = 1; index < entries_.size(); ++index) {
    if (entries_[index].refcount > 0)
      referenced.push_back(index);
  }
  std::ranges::sort(referenced, ends_lower, [&](uint32_t index) { return entries_[index].text; });

  std::vector<uint32_t> keepers(entries_.size());
  uint32_t keeper = 0;
  for (const uint32_t index : reversed(referenced)) {
    if (!entries_[keeper].text.ends_with(entries_[index].text))
      keeper = index;
    keepers[index] = keeper;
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
