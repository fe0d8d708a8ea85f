// All symbols of an assembly: the name table, the chain that becomes the output's symbol table,
// labels, clones and values. Symbols and their names live as long as the table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "assembler/diagnostics.h"
#include "assembler/expr/asm_symbol.h"
#include "assembler/expr/expression.h"
#include "assembler/expr/frag.h"
#include "assembler/expr/local_labels.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"
#include "support/arena.h"
#include "support/name_map.h"

namespace marlkit::qs {

// Told of each label as it is defined; the DWARF line table may give it an entry.
class label_observer {
 public:
  virtual void label_defined(asm_symbol& label) = 0;

 protected:
  ~label_observer() = default;
};

class symbol_table {
 public:
  symbol_table(object_file& output, const current_location& here, const options& settings,
               diagnostics& diag);
  symbol_table(const symbol_table&) = delete;
  symbol_table& operator=(const symbol_table&) = delete;

  // Homes for symbols that name registers or stand for expressions. They are not in the output.
  section_record reg_section;
  section_record expr_section;
  // The fragment of symbols whose value is not an address.
  frag zero_address_frag{FRAG_FILL};
  // Stands for the absolute section in fixups.
  asm_symbol abs_symbol;

  local_labels labels;

  // While false, values are provisional: nothing is stored and nothing is reported.
  bool finalize_syms = false;
  // Set once the output has its symbol table; the chain may then not grow.
  bool frozen = false;

  void set_observer(label_observer* observer) { observer_ = observer; }

  // Neither absolute nor undefined, and not one of the two sections above.
  bool is_ordinary(const section_record& section) const {
    return &section != &absolute_section() && &section != &undefined_section() &&
           &section != &reg_section && &section != &expr_section;
  }

  // ---- Making and finding. Names are copied.

  // On no chain and in no table.
  asm_symbol& create(std::string_view name, section_record& section, uint64_t value, frag& base);
  // On the chain, but not in the name table.
  asm_symbol& new_symbol(std::string_view name, section_record& section, uint64_t value,
                         frag& base);
  // The same, undefined.
  asm_symbol& make(std::string_view name);
  // On no chain and in no table, for a library symbol that exists already; it takes the name and
  // section of that.
  asm_symbol& adopt(symbol_record& lib_symbol, frag& base);
  asm_symbol& temp_new(section_record& section, uint64_t value, frag& base);
  asm_symbol& temp_new_now();
  asm_symbol& temp_make();
  // A symbol whose value is `value`: its own symbol if it is no more than that, else a new node.
  asm_symbol& make_expr_symbol(const expression& value);

  // Replaces any entry of the same name.
  void insert(asm_symbol& symbol);
  // Counts as a direct reference to the target of a .weakref.
  asm_symbol* find(std::string_view name);
  asm_symbol* find_noref(std::string_view name);
  asm_symbol& find_or_make(std::string_view name);

  std::string_view save_name(std::string_view name) { return notes_.copy(name); }

  // ---- Labels and clones

  // Defines a label at the current location. Labels with generated names and local labels leave
  // the dollar labels in scope.
  asm_symbol& colon(std::string_view name);
  void set_value_now(asm_symbol& symbol);
  // For when the fragments of one section have gone to another.
  void move_labels(section_record& from, section_record& to);

  // A copy that takes the symbol's place on the chain and in the name table.
  asm_symbol& clone_and_replace(asm_symbol& symbol);
  // A copy that is never written and never found.
  asm_symbol& clone_as_shadow(asm_symbol& symbol);
  // Freezes the present meaning of any forward reference that the symbol is or contains.
  asm_symbol* clone_if_forward_ref(asm_symbol* symbol) {
    return symbol && forward_ref_epoch_ != 0 ? &capture_forward_refs(*symbol) : symbol;
  }

  // ---- Values

  uint64_t resolve_symbol_value(asm_symbol& symbol);
  // The same, but a final value that is no number is reported.
  uint64_t get_value(asm_symbol& symbol);
  // Simplifies `value` as far as is known now, changing no symbol. False, with `value` unchanged,
  // when it cannot be brought down to a constant, a register or a symbol plus an offset.
  bool resolve_expression(expression& value);

  // ---- Attributes. All but is_local convert a mini symbol first.

  // Whether the symbol stays out of the output unless a relocation needs it.
  bool is_local(const asm_symbol& symbol) const;

  asm_symbol& convert(asm_symbol& symbol);
  symbol_record& get_oxlsym(asm_symbol& symbol) { return *convert(symbol).lib_symbol; }
  // A section symbol keeps the library symbol that it has.
  void set_oxlsym(asm_symbol& symbol, symbol_record& lib_symbol);
  elf_obj_symbol_data& get_obj(asm_symbol& symbol);
  expression& get_value_expression(asm_symbol& symbol) { return convert(symbol).value; }
  void set_value_expression(asm_symbol& symbol, const expression& value);

  void set_register(asm_symbol& symbol, int64_t number);
  void set_external(asm_symbol& symbol);
  void set_weak(asm_symbol& symbol);
  // The symbol's value must name its target already.
  void set_weakrefr(asm_symbol& symbol);
  void set_weakrefd(asm_symbol& symbol);
  void set_volatile(asm_symbol& symbol);
  void set_forward_ref(asm_symbol& symbol);
  void set_thread_local(asm_symbol& symbol);
  void mark_used_in_reloc(asm_symbol& symbol) { convert(symbol).used_in_reloc = true; }

  // The kind of symbol, its ELF size (pending or known) and its "other" byte but for visibility.
  void copy_symbol_attributes(asm_symbol& destination, asm_symbol& source);

  // ---- The chain: follow `next` from first().

  asm_symbol* first() const { return first_; }
  void append(asm_symbol& symbol);
  void insert_before(asm_symbol& symbol, asm_symbol& successor);
  // The symbol keeps its links, so a walk can go on from it.
  void remove(asm_symbol& symbol);
  bool chain_is_consistent() const;

  // Frees every symbol and the name table, but keeps the names, which the library's symbols
  // borrow. No symbol may be used afterwards.
  void release_records();

  void print_statistics(FILE* stream) const;

 private:
  friend class value_resolver;
  friend class forward_ref_cloner;

  asm_symbol& allocate(std::string_view name, section_record& section, uint64_t value, frag& base);
  std::pair<asm_symbol&, bool> find_or_enter(std::string_view name, section_record& section,
                                             uint64_t value, frag& base);
  symbol_record& make_lib_symbol(const asm_symbol& symbol);
  asm_symbol& clone(asm_symbol& symbol);
  asm_symbol& capture_forward_refs(asm_symbol& symbol);
  // Called before a symbol's value or its marks change.
  void unsettle(const asm_symbol& symbol);
  bool is_local_label_name(std::string_view name) const;

  bool is_at_dot(asm_symbol& symbol);
  asm_symbol& redefine_label(asm_symbol& symbol);
  void define_over_common(asm_symbol& symbol);
  void place_in_mri_common(asm_symbol& label);

  object_file& output_;
  const current_location& here_;
  const options& options_;
  diagnostics& diag_;
  label_observer* observer_ = nullptr;

  // The symbols, apart from their names and notes so that each starts a cache line.
  arena records_;
  arena notes_;
  name_map<asm_symbol*> names_;
  asm_symbol* first_ = nullptr;
  asm_symbol* last_ = nullptr;

  uint64_t walks_ = 0;
  // Counts the times that a forward reference was made or captured. A graph found free of them
  // stays so until this changes.
  uint64_t forward_ref_epoch_ = 0;
  std::unordered_map<const asm_symbol*, uint64_t> free_of_forward_refs_;
  // Symbols that every capture returns as they are, for as long as none of them changes; so a
  // long chain of forward references is not walked again at each use.
  std::unordered_set<const asm_symbol*> settled_;
  size_t local_symbol_count_ = 0;
  size_t local_symbol_conversion_count_ = 0;
};

}  // namespace marlkit::qs
