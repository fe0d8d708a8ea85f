// The address at which the program starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "linker/script/link_context.h"

namespace marlkit::vk {

// The address that an entry name stands for when it is a number from its start to its end.
std::optional<uint64_t> numeric_entry(std::string_view name);

// From the entry symbol, else from a number given in its place, else the start of ".text".
void set_entry_point(const link_context& link);

}  // namespace marlkit::vk
