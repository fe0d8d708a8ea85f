// The abbreviation tables of .debug_abbrev, which give the layout of a unit's entries.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "support/byte_reader.h"

namespace marlkit {

struct abbrev_attr {
  uint64_t name;
  uint64_t form;
};

struct dwarf_abbrev {
  uint64_t number = 0;
  uint64_t tag = 0;
  bool has_children = false;
  std::vector<abbrev_attr> attributes;
};

// Some producers leave out the 0 that ends a table, so that a number seen before begins the next.
enum class repeated_abbrev { is_shadowed, ends_table };

class abbrev_table {
 public:
  abbrev_table() = default;
  // Reads one table and leaves `in` after it.
  abbrev_table(byte_reader& in, repeated_abbrev repeats);

  const dwarf_abbrev* lookup_abbrev(uint64_t number) const;
  std::span<const dwarf_abbrev> entries() const { return entries_; }

 private:
  std::vector<dwarf_abbrev> entries_;
  std::unordered_map<uint64_t, size_t> index_by_number_;
};

}  // namespace marlkit
