// The words for attribute values that stand for one of a list of choices.
#pragma once

#include <cstdint>

namespace marlkit::dwarf_dump {

// Prints what `value` means for `attribute`; nothing for an attribute that is no such choice.
void display_enumerated_value(uint64_t attribute, uint64_t value);

}  // namespace marlkit::dwarf_dump
