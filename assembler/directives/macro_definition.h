// A macro, and the reading of the statement that introduces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/directives/macro_scanner.h"
#include "assembler/source_tracker.h"
#include "support/string_map.h"

namespace marlkit::qs {

enum class formal_kind : uint8_t {
  optional,
  required,
  variadic,        // takes the rest of the call
  argument_count,  // MRI syntax's NARG, which comes last and takes no argument
};

struct formal_parameter {
  std::string name;
  std::string default_value = {};
  formal_kind kind = formal_kind::optional;
};

struct macro_definition {
  std::string name;  // in lower case
  std::string body;
  source_place place;
  std::vector<formal_parameter> formals;
  string_map<size_t> formal_index;

  // False when the name is taken.
  bool add_formal(formal_parameter formal);
  std::optional<size_t> find_formal(std::string_view formal_name) const;
  // How many formals a call can give values to.
  size_t positional_count() const;
};

// Fills in the name and the formals from the operands of ".macro". A label on that statement is
// the name. Faults are reported at the macro's place, and make the result false.
[[nodiscard]] bool parse_macro_heading(macro_definition& macro, std::string_view operands,
                                       std::optional<std::string_view> label,
                                       const macro_syntax& syntax, diagnostics& diag);

}  // namespace marlkit::qs
