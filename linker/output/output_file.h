// Chooses the output's target and creates the file, before any input is loaded.
#pragma once

#include <memory>
#include <string_view>

#include "linker/script/link_context.h"

namespace marlkit::vk {

// Opens the file of the tree's output statement and gives the link its hash table.
unique_object_file vklang_open_output(const link_context& link);

// How alike two target names are once "big" and "little" are left out; higher is closer.
size_t name_compare(std::string_view first, std::string_view second);

// That of the output. An image has none, and follows -EL or -EB, or else the first input with one.
byte_order program_byte_order(const linker_options& options);

}  // namespace marlkit::vk
