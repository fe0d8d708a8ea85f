// Prints a model as C-like declarations, or as the lines of an extended tags file.
// After a failure, what was written so far stays written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/debuginfo/context.h"

namespace marlkit::debuginfo {

// Addresses, sizes and line numbers go into comments.
[[nodiscard]] bool print_declarations(FILE* output, debug_context& context);

// What a tags line needs to know beyond the model. Either may be left empty.
struct tag_lookups {
  std::function<std::optional<std::string>(std::string_view name)> demangle;
  std::function<std::optional<unsigned>(uint64_t address)> line_at;
};

[[nodiscard]] bool print_tags(FILE* output, debug_context& context, const tag_lookups& lookups);

}  // namespace marlkit::debuginfo
