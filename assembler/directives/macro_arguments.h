// The values that one call gives to the formals of a macro.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/directives/macro_definition.h"
#include "assembler/directives/macro_scanner.h"
#include "support/string_map.h"

namespace marlkit::qs {

class macro_arguments {
 public:
  // At first no formal has a value.
  explicit macro_arguments(const macro_definition& macro)
      : macro_(macro), actuals_(macro.formals.size()) {}

  const macro_definition& macro() const { return macro_; }

  // Reads what follows the macro's name in a call. Faults are reported; false when one of them
  // makes the rest of the call meaningless.
  [[nodiscard]] bool parse(std::string_view text, const macro_syntax& syntax, diagnostics& diag);

  void set(size_t formal, std::string_view value) { actuals_[formal] = value; }
  // A LOCAL name. False when a formal or another local has that name.
  [[nodiscard]] bool add_local(std::string_view name, std::string label);

  // The value, or the default in place of an empty one. None for a name that is no formal.
  std::optional<std::string_view> value_of(std::string_view name) const;
  // The same without the default.
  std::optional<std::string_view> actual_of(std::string_view name) const;
  // MRI syntax numbers the arguments from 1; 0 is the qualifier of the call.
  std::string_view value_at(size_t number) const;

 private:
  std::string_view value_of_formal(size_t formal) const;
  void read_qualifier(macro_scanner& call);
  bool read_keyword_argument(macro_scanner& call, diagnostics& diag);
  bool read_positional_argument(macro_scanner& call, size_t position, const macro_syntax& syntax);
  void complete(diagnostics& diag);

  const macro_definition& macro_;
  std::vector<std::string> actuals_;  // one for each formal
  std::vector<std::string> surplus_;  // MRI syntax allows more arguments than formals
  std::string qualifier_;
  string_map<std::string> locals_;
};

}  // namespace marlkit::qs
