// Chooses the output's target and creates the file, before any input is loaded; the inputs only
// have their target read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "linker/input/file_search.h"
#include "linker/script/link_context.h"

namespace marlkit::vk {

// Fatal, with the message that names the input, when writing `written_name` would replace an
// input file, or a file that the search for an input may find.
void refuse_to_overwrite_inputs(const std::string& written_name, const char* message,
                                const link_context& link, file_search& search);

// Opens the file of the tree's output statement and gives the link its hash table. Without a
// format named by the scripts or the options, the first input that is an object chooses it.
unique_object_file vklang_open_output(const link_context& link, file_search& search);

// How alike two target names are once "big" and "little" are left out; higher is closer.
size_t name_compare(std::string_view first, std::string_view second);

// That of the output. An image has none, and follows -EL or -EB, or else the first input with one.
byte_order program_byte_order(const linker_options& options);

}  // namespace marlkit::vk
