// What directive handlers work on, and the ways of reading operands that they share.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "assembler/dependencies.h"
#include "assembler/diagnostics.h"
#include "assembler/directives/directive_table.h"
#include "assembler/expr/expression_parser.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/input/input_stack.h"
#include "assembler/input/line_cursor.h"
#include "assembler/layout/fixup_table.h"
#include "assembler/layout/section_table.h"
#include "assembler/listing/listing_record.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"

namespace marlkit::qs {

// What one statement leaves for the next.
struct statement_state {
  asm_symbol* line_label = nullptr;  // the label on the current statement
  bool mri_pending_align = false;    // MRI byte data has left an odd address
};

// The assembly owns all of these.
struct directive_context {
  options& chosen;
  diagnostics& diag;
  source_tracker& tracker;
  dependency_list& dependencies;
  line_cursor& cursor;
  input_stack& input;
  object_file& output;
  current_location& here;
  symbol_table& symbols;
  section_table& sections;
  fixup_table& fixups;
  expression_parser& parser;
  listing_record& listing;
  statement_state& statement;
};

// The base of each family of directives. Its rows refer to the group, which therefore stays put.
class directive_group : protected directive_context {
 public:
  explicit directive_group(const directive_context& context) : directive_context(context) {}
  directive_group(const directive_group&) = delete;
  directive_group& operator=(const directive_group&) = delete;

 protected:
  struct address {
    expression value;
    section_record* section = nullptr;
  };

  // Reports an error and skips the rest of the statement.
  template <typename... Args>
  void reject(const char* text, const Args&... args) {
    diag.bad(text, args...);
    cursor.ignore_rest_of_line();
  }

  // As demand_empty_rest_of_line, but in MRI mode whatever follows the operands is a comment.
  void end_operands();

  // Takes a comma and the single blanks around it. Only the first blank without a comma.
  bool accept_comma();
  // The same, but the cursor moves only if one of `openers` follows the comma.
  bool accept_comma_before(std::string_view openers);

  expression read_expression(parse_mode mode = PARSE_NORMAL);
  // Anything that is not in a known section is reported and becomes the constant 0.
  address get_known_segmented_expression();

  // These reject the statement when the name, or the comma after it, is missing.
  std::optional<std::string_view> demand_name();
  std::optional<std::string_view> demand_name_and_comma();

  // Applies `change` to each symbol of a list of names, which may end with a comma. False when the
  // statement was rejected.
  [[nodiscard]] bool for_each_listed_symbol(const std::function<void(asm_symbol&)>& change);

  uint64_t largest_address() const {
    return low_bits(static_cast<unsigned>(output.arch->bits_per_address));
  }

  // In MRI mode an odd number of bytes is padded before the next statement that needs it.
  void note_byte_count(uint64_t count) {
    if (chosen.flag_mri && count % 2 != 0)
      statement.mri_pending_align = true;
  }

  // Takes the place of a symbol that may be assigned again, as a fresh undefined one.
  asm_symbol& replace_by_undefined(asm_symbol& symbol);
  void make_common(asm_symbol& symbol);
};

inline bool has_definition(const asm_symbol& symbol) {
  return symbol.is_defined() || symbol.is_equated();
}

}  // namespace marlkit::qs
