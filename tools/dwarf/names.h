// The names of DWARF tags, attributes and forms.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marlkit::dwarf_dump {

struct named_value {
  uint64_t value;
  std::string_view name;
};

// In ascending order of value.
using name_table = std::span<const named_value>;

// Empty for a value that has no name.
std::string_view find_name(name_table names, uint64_t value);

std::string get_TAG_name(uint64_t tag);
std::string get_AT_name(uint64_t attribute);
std::string get_FORM_name(uint64_t form);

}  // namespace marlkit::dwarf_dump
