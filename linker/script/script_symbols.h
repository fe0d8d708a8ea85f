// Symbols that the linker itself asks for or defines in the link's hash table.
#pragma once

#include <string_view>

#include "linker/script/expression.h"
#include "objfile/link/link_info.h"
#include "support/ascii.h"

namespace marlkit::vk {

// Whether the character may stand in a symbol that is made from a section's name.
constexpr bool is_identifier_character(char c) {
  return is_alnum(c) || c == '_';
}

// Whether an assignment would be the symbol's first definition.
bool awaits_definition(const link_hash_entry& entry);

// False for a move of the location counter, and for a PROVIDE that nothing has asked for.
bool defines_symbol(const exp_assignment& assignment, const link_hash_table& symbols);

// Makes an unknown name undefined, so that archives are searched for it.
void insert_undefined(link_hash_table& symbols, std::string_view name);

// Give a symbol that is still new or undefined the bound of an output section as its absolute
// value, or 0 when there is no such section.
void lang_abs_symbol_at_beginning_of(link_info_record& info, std::string_view section_name,
                                     std::string_view symbol_name);
void lang_abs_symbol_at_end_of(link_info_record& info, std::string_view section_name,
                               std::string_view symbol_name);

// Defines ".startof.NAME" and ".sizeof.NAME" for each output section, where they are referred to.
void define_section_bound_symbols(link_info_record& info);

}  // namespace marlkit::vk
