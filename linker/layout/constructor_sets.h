// Sets are tables that the linker builds from elements which the inputs report: the number of
// elements, their addresses and a zero. A CONSTRUCTORS statement places them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linker/script/link_context.h"

namespace marlkit::vk {

// The priority in a name such as "_GLOBAL_$I$100$main", or -1.
int ctor_prio(std::string_view name);

class constructor_sets {
 public:
  explicit constructor_sets(const link_context& link) : link_(link) {}

  void add_set_entry(link_hash_entry& symbol, reloc_code code, std::optional<std::string_view> name,
                     section_record& section, uint64_t value);

  // Fills the script's `constructor_list`; only the first call does anything.
  void build_sets();

 private:
  struct set_element {
    std::optional<std::string> name;
    section_record* section;
    uint64_t value;
  };

  struct ctor_set {
    link_hash_entry* symbol;
    reloc_code code;
    std::vector<set_element> elements = {};
  };

  void build_set(const ctor_set& set);
  const reloc_kind* element_relocation(const ctor_set& set) const;
  data_kind element_data_kind(const ctor_set& set, const reloc_kind& relocation) const;
  void print_element(const ctor_set& set, const set_element& element);

  link_context link_;
  std::deque<ctor_set> sets_;  // Newest first.
  bool built_ = false;
  bool map_header_printed_ = false;
};

}  // namespace marlkit::vk
