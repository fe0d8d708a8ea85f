// The resolution rules of every link: what happens when a symbol meets the entry of its name.
#pragma once

#include <cstdint>
#include <string_view>

#include "objfile/link/link_info.h"

namespace marlkit {

// A global or undefined symbol on its way into the link hash table.
struct incoming_symbol {
  object_file* file = nullptr;
  std::string_view name;
  symbol_flags flags = 0;
  section_record* section = nullptr;
  uint64_t value = 0;            // of a common symbol: its size
  std::string_view string = {};  // an indirect symbol's target, or the text of a warning
  bool collect = false;          // report definitions that are named like global constructors
};

// Enters the symbol and reports conflicts through the link's callbacks. `known_entry` saves the
// lookup. Returns the entry that now stands for the name, or null on failure.
[[nodiscard]] link_hash_entry* _oxl_generic_link_add_one_symbol(
    link_info_record& info, const incoming_symbol& symbol, link_hash_entry* known_entry = nullptr);

// Makes the entry a common of `size` bytes, to be allocated in a section of `file` that is named
// like `section`.
[[nodiscard]] bool make_entry_common(link_hash_entry& entry, object_file& file,
                                     section_record& section, uint64_t size);

// Turns a common entry into a definition at the end of its section.
void oxl_generic_define_common_symbol(link_hash_entry& entry);

}  // namespace marlkit
