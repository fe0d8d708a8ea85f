// The expressions that symbols of type STT_RELC and STT_SRELC carry as their names. They are in
// prefix form: "+:s3:foo:#10" is the value of foo plus 16.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlkit {

class complex_name_resolver {
 public:
  virtual ~complex_name_resolver() = default;
  virtual std::optional<uint64_t> resolve_symbol(std::string_view name) = 0;
  virtual std::optional<uint64_t> resolve_section(std::string_view name) = 0;
};

enum class complex_arithmetic { unsigned_values, signed_values };

// `dot` is the address of the relocation that names the symbol.
[[nodiscard]] std::optional<uint64_t> eval_symbol(std::string_view text,
                                                  complex_arithmetic arithmetic, uint64_t dot,
                                                  complex_name_resolver& names);

}  // namespace marlkit
