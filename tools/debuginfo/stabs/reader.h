// Turns STABS entries, one at a time, into calls on the model. reader.cc follows units, functions
// and blocks; symbol_strings.cc parses the strings that declare a name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/debuginfo/context.h"
#include "tools/debuginfo/stabs/text_cursor.h"
#include "tools/debuginfo/stabs/type_tables.h"

namespace marlkit::debuginfo {

// An entry with its string looked up. The string must live as long as the model.
struct stab_record {
  unsigned type = 0;
  int32_t desc = 0;
  uint64_t value = 0;
  std::string_view text;
};

// In sections, line and block addresses count from the function; in a symbol table, block
// addresses count from the source file.
enum class stab_source { sections, symbol_table };

// Entries do not carry the address of a global variable: its symbol does.
using symbol_address_lookup = std::function<std::optional<uint64_t>(std::string_view name)>;

class stab_reader {
 public:
  stab_reader(debug_context& context, stab_source source, symbol_address_lookup find_address)
      : context_(context),
        source_(source),
        find_address_(std::move(find_address)),
        tables_(context) {}

  debug_context& context() { return context_; }

  [[nodiscard]] bool parse_stab(const stab_record& entry);
  [[nodiscard]] bool finish_stab();

 private:
  struct pending_variable {
    optional_name name;
    debug_type type;
    debug_variable_kind kind;
    uint64_t value;
  };

  // An entry that declares something, parsed as far as the colon after its name.
  struct declaration {
    const stab_record& entry;
    optional_name name;
    text_cursor text;
  };

  void start_unit_unless_continued(const stab_record& entry);
  bool parse_source_file(const stab_record& entry);
  void note_compiler(std::string_view text);
  bool parse_bracket(const stab_record& entry);
  bool parse_symbol_entry(const stab_record& entry);
  bool end_function(uint64_t address);
  bool record_variable(const pending_variable& variable);
  bool emit_pending_variables();

  bool parse_symbol_string(const stab_record& entry);
  bool parse_declaration(declaration& declared);
  debug_type parse_type(declaration& declared);
  bool skip_type_list(declaration& declared);
  bool skip_prototype(declaration& declared);
  bool parse_constant(declaration& declared);
  bool parse_function(declaration& declared, debug_linkage linkage);
  bool parse_variable(declaration& declared, debug_variable_kind kind);
  bool parse_parameter(declaration& declared, debug_parameter_kind kind);
  bool parse_typedef(declaration& declared);
  bool parse_tag(declaration& declared);

  debug_context& context_;
  stab_source source_;
  symbol_address_lookup find_address_;
  stab_type_tables tables_;

  std::optional<std::string> pending_file_;  // a directory and a file come in separate entries
  uint64_t source_file_value_ = 0;
  std::string_view main_file_;
  uint64_t file_start_ = 0;
  uint64_t function_start_ = 0;
  bool has_gcc_marker_ = false;
  bool has_foreign_marker_ = false;

  bool within_function_ = false;
  uint64_t function_end_ = unknown_address;
  int64_t block_depth_ = 0;
  std::vector<pending_variable> pending_variables_;
};

}  // namespace marlkit::debuginfo
