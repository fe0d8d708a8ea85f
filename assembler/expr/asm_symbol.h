// One symbol of an assembly: a label, an assigned name, a reference, a section, or a nameless node
// of an expression. The symbol table owns them all. Fields may be read freely; change them through
// the operations here and in symbol_table, which keep the library symbol in step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "assembler/expr/expression.h"
#include "assembler/expr/frag.h"
#include "assembler/source_tracker.h"
#include "objfile/core/section.h"
#include "objfile/core/symbol.h"

namespace marlkit::qs {

// What the ELF directives record about a symbol.
struct elf_obj_symbol_data {
  bool local = false;              // a common of this name goes into bss
  std::optional<expression> size;  // a .size that was not constant yet
  std::optional<std::string_view> versioned_name;
};

// A local label (".L1") starts in the mini form: it has no library symbol and is not on the chain
// of symbols to write. It is converted in place when something needs more than its address.
//
// Relaxation and value resolution reach symbols in no particular order, over and over. What they
// read comes first, and each symbol starts a cache line, so that they mostly read one line of it.
struct alignas(64) asm_symbol {
  section_record* section = nullptr;
  frag* fragment = nullptr;  // what a label's value is counted from
  expression value;
  symbol_record* lib_symbol = nullptr;  // null in the mini form

  bool written : 1 = false;
  bool resolved : 1 = false;   // the value is final
  bool resolving : 1 = false;  // a walk is inside this symbol; meeting it again is a loop
  bool used_in_reloc : 1 = false;
  bool used : 1 = false;         // it appeared in an expression
  bool is_volatile : 1 = false;  // it may be assigned again
  bool forward_ref : 1 = false;  // its value is captured anew at each use
  bool mri_common : 1 = false;   // defined inside an MRI common block
  bool weakrefr : 1 = false;     // the alias of a .weakref
  bool weakrefd : 1 = false;     // the target of a .weakref, not referred to directly
  bool shadow : 1 = false;       // a clone, or a replaced symbol, that is off the chain for good
  bool chained : 1 = false;      // on the chain of symbols to write

  std::string_view name;
  elf_obj_symbol_data* obj_data = nullptr;  // null until symbol_table::get_obj
  asm_symbol* next = nullptr;
  asm_symbol* previous = nullptr;
  source_place place;  // where make_expr_symbol made it; without a file for other symbols

  // The last resolution that reached this symbol and what it found, so that it visits a shared
  // node only once. A resolved equate keeps its final value here.
  uint64_t last_walk = 0;
  uint64_t walk_result = 0;

  bool is_mini() const { return lib_symbol == nullptr; }
  bool has_flag(symbol_flags any_of) const { return lib_symbol && lib_symbol->has(any_of); }

  bool is_defined() const { return section != &undefined_section(); }
  bool is_absolute() const { return section == &absolute_section(); }
  bool is_common() const { return section->is_common(); }
  bool is_debug() const { return has_flag(SYMBOL_DEBUGGING); }
  bool is_external() const { return has_flag(SYMBOL_GLOBAL); }
  bool is_function() const { return has_flag(SYMBOL_FUNCTION); }
  bool is_section_symbol() const { return has_flag(SYMBOL_SECTION); }
  bool is_stabd() const { return name.data() == nullptr; }
  // An alias answers for its target.
  bool is_weak() const;

  bool is_constant() const { return value.op == EXPR_CONSTANT; }
  bool is_equated() const { return value.op == EXPR_SYMBOL; }
  // An equate that stays a reference to another symbol, for relocations to be made against that.
  bool is_equated_reloc() const;

  // Only the linker can supply the value.
  bool force_reloc() const { return !is_defined() || is_common(); }
  // Another file's definition may take its place.
  bool may_be_overridden() const { return has_flag(SYMBOL_WEAK | SYMBOL_GLOBAL | SYMBOL_IFUNC); }
  // The same as force_reloc, or the linker may substitute another definition.
  bool force_reloc_strictly() const { return may_be_overridden() || force_reloc(); }

  // `text` must outlive the assembly; see symbol_table::save_name. The name table is not changed.
  void set_name(std::string_view text);
  // A section symbol keeps its section.
  void set_segment(section_record& home);
  void set_value(uint64_t number);
  void set_frag(frag& base);

  void clear_external();
  void clear_weakrefd();
  // Marks the target of an alias too.
  void mark_used();
  bool is_used() const { return used || is_mini(); }
};

// What relaxation and resolution read most lies in front of the name, in the first cache line.
static_assert(offsetof(asm_symbol, name) <= 64);

}  // namespace marlkit::qs
