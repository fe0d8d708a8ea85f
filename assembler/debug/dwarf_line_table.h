// Collects DWARF line entries while the source is read: from .file and .loc, or for every
// instruction when DWARF debugging was asked for. dwarf_sections.h writes them out.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assembler/debug/dwarf_file_table.h"
#include "assembler/diagnostics.h"
#include "assembler/expr/expression_parser.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/input/line_cursor.h"
#include "assembler/options.h"

namespace marlkit::qs {

// Told which line of high-level source the code comes from; the listing can show it.
class source_line_observer {
 public:
  virtual void listing_source_file(std::string_view name) = 0;
  virtual void listing_source_line(uint32_t line) = 0;

 protected:
  ~source_line_observer() = default;
};

struct line_position {
  uint32_t file = 1;
  uint32_t line = 1;
  uint32_t column = 0;
  uint32_t isa = 0;
  uint32_t discriminator = 0;
  bool is_stmt = true;
  bool basic_block = false;
  bool prologue_end = false;
  bool epilogue_begin = false;
};

// A place in the code, whose address relaxation may still move.
struct code_place {
  frag* fragment = nullptr;
  uint64_t offset = 0;

  uint64_t address() const { return fragment->address() + offset; }
};

struct line_entry {
  code_place place;
  line_position position;
};

struct subsection_lines {
  asm_symbol* first_label = nullptr;  // at the first entry; the others need no symbol
  std::vector<line_entry> entries;
};

struct section_lines {
  section_record* section = nullptr;
  std::map<int32_t, subsection_lines> subsections;
};

class dwarf_line_table final : public label_observer {
 public:
  // The directives switch `settings.debug_type` off: a compiler's lines replace generated ones.
  dwarf_line_table(line_cursor& cursor, expression_parser& parser, symbol_table& symbols,
                   const current_location& here, options& settings, diagnostics& diag);

  // Only called while a listing is being made.
  void set_observer(source_line_observer* observer) { observer_ = observer; }

  // The handlers of ".file NUMBER NAME", ".loc" and ".loc_mark_labels".
  void directive_file();
  void directive_loc();
  void directive_loc_mark_labels();

  // An instruction begins at `offset` in `fragment`.
  void emit_insn(frag& fragment, uint64_t offset) {
    if (loc_directive_seen_ || generates_lines())
      record_instruction(fragment, offset);
  }
  void label_defined(asm_symbol& label) override;
  void set_isa(uint32_t isa) { current_.isa = isa; }

  const dwarf_file_table& files() const { return files_; }
  // In order of first use.
  const std::deque<section_lines>& sections() const { return sections_; }

 private:
  bool generates_lines() const { return options_.debug_type == debug_format::dwarf2; }
  line_position where();
  void record_instruction(frag& fragment, uint64_t offset);
  subsection_lines& current_lines();
  void consume_line_info();
  bool read_loc_place();
  bool read_loc_options();
  bool read_loc_option(std::string_view word);
  bool read_count(uint32_t& count, const char* complaint);
  bool read_switch(bool& setting, const char* complaint);

  line_cursor& cursor_;
  expression_parser& parser_;
  symbol_table& symbols_;
  const current_location& here_;
  options& options_;
  diagnostics& diag_;
  source_line_observer* observer_ = nullptr;

  dwarf_file_table files_;
  std::deque<section_lines> sections_;
  std::unordered_map<const section_record*, section_lines*> by_section_;

  line_position current_;
  bool loc_directive_seen_ = false;  // `current_` waits for its instruction
  bool loc_mark_labels_ = false;

  // For generated lines: the source file last looked up, and the line last recorded.
  file_id source_file_ = file_id::none;
  uint32_t source_file_number_ = 0;
  line_position previous_{.file = 0, .line = 0};
};

}  // namespace marlkit::qs
