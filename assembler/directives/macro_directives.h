// Macros and repeated blocks: collecting their bodies, and feeding their expansions back as input.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "assembler/directives/conditionals.h"
#include "assembler/directives/directive_group.h"
#include "assembler/directives/macro_definition.h"
#include "assembler/directives/macro_expansion.h"
#include "assembler/directives/macro_scanner.h"
#include "support/string_map.h"

namespace marlkit::qs {

class macro_directives : public directive_group {
 public:
  macro_directives(const directive_context& context, const directive_table& directives,
                   conditionals& conditions);

  pseudo_op_rows rows();

  bool macro_defined() const { return !macro_hash_.empty(); }

  // When `text` is a macro call, its expansion becomes the input, to be resumed at the cursor.
  [[nodiscard]] bool try_macro(std::string_view text);

  // Repeats the block that follows. In each copy the first `counter`, unless that is empty, is
  // replaced by the number of copies still to come.
  void do_repeat_with_expander(int64_t count, std::string_view opening_word,
                               std::string_view counter);

  // Ends the innermost expansion early, and `extra` more around it.
  void end_repeat(int extra = 0);

 private:
  enum class irp_items : uint8_t { values, characters };

  struct block_words {
    std::span<const std::string_view> opening;
    std::string_view closing;
  };

  void s_macro();
  void s_purgem();
  void s_mexit();
  void s_rept();
  void s_irp(irp_items items);
  void s_bad_end(char last_letter, std::string_view opening);
  void s_altmacro(bool alternate);

  std::string take_operands();
  std::optional<std::string> buffer_and_nest(const block_words& words);
  void define_macro(macro_definition macro);
  const macro_definition* check_macro(std::string_view text) const;
  std::string expand_irp(irp_items items, std::string_view operands);
  evaluated_text macro_expr(std::string_view text);

  const directive_table& directives_;
  conditionals& conditions_;
  macro_syntax syntax_;
  string_map<macro_definition> macro_hash_;
  expansion_counters counters_;
};

}  // namespace marlkit::qs
