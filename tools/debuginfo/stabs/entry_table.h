// The entries and strings of STABS being written. Each distinct string is stored once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "objfile/core/name_hash_table.h"
#include "objfile/core/stab_entry.h"
#include "tools/debuginfo/stabs/writer.h"

namespace marlkit::debuginfo {

class stab_entry_table {
 public:
  // Gives the entry's place, for a value that is known only later.
  size_t add(stab_type type, optional_name text, uint64_t value = 0, uint64_t desc = 0);
  void set_value(size_t place, uint64_t value);

  stab_images finish(byte_order order);

 private:
  struct placed_string : name_hash_entry {
    uint32_t offset = 0;
  };

  uint32_t place_string(std::string_view text);

  std::vector<stab_entry> entries_ = {stab_entry{}};  // the header comes first
  byte_vector strings_ = {0};                         // offset 0 means no string
  name_hash_table<placed_string> offsets_;
};

}  // namespace marlkit::debuginfo
