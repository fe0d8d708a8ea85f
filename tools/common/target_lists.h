// Lists of the formats and architectures that the library supports.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "support/bytes.h"

namespace marlkit {

// `name` is the program's, to be put in front.
void list_supported_targets(std::optional<std::string_view> name, FILE* stream);
void list_supported_architectures(std::optional<std::string_view> name, FILE* stream);

// Prints each target with the architectures that it can write, then the same as tables.
// Returns the exit status: 1 if a target could not be tried.
int display_info();

const char* endian_string(byte_order order);

}  // namespace marlkit
