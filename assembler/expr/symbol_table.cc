// Making, finding and chaining symbols, and their attributes.
#include "assembler/expr/symbol_table.h"

#include "objfile/core/target_vector.h"
#include "objfile/elf/file_record.h"
#include "support/format.h"

namespace marlkit::qs {

symbol_table::symbol_table(object_file& output, const current_location& here,
                           const options& settings, diagnostics& diag)
    : reg_section{.name = "*ZQS `reg' section*"},
      expr_section{.name = "*ZQS `expr' section*"},
      abs_symbol{.section = &absolute_section(),
                 .fragment = &zero_address_frag,
                 .value = expression::constant(0),
                 .lib_symbol = &oxl_section_symbol(absolute_section()),
                 .name = absolute_section().name},
      output_(output),
      here_(here),
      options_(settings),
      diag_(diag) {}

// ---- Making and finding

asm_symbol& symbol_table::allocate(std::string_view name, section_record& section, uint64_t value,
                                   frag& base) {
  asm_symbol& symbol = *records_.make<asm_symbol>();
  symbol.name = name == temporary_symbol_name ? temporary_symbol_name : save_name(name);
  symbol.section = &section;
  symbol.fragment = &base;
  symbol.set_value(value);
  return symbol;
}

symbol_record& symbol_table::make_lib_symbol(const asm_symbol& symbol) {
  symbol_record& made = output_.target->make_empty_symbol(output_);
  made.name = symbol.name;
  made.section = symbol.section;
  return made;
}

asm_symbol& symbol_table::create(std::string_view name, section_record& section, uint64_t value,
                                 frag& base) {
  asm_symbol& symbol = allocate(name, section, value, base);
  symbol.lib_symbol = &make_lib_symbol(symbol);
  return symbol;
}

asm_symbol& symbol_table::new_symbol(std::string_view name, section_record& section, uint64_t value,
                                     frag& base) {
  asm_symbol& symbol = create(name, section, value, base);
  append(symbol);
  return symbol;
}

asm_symbol& symbol_table::adopt(symbol_record& lib_symbol, frag& base) {
  return *records_.make<asm_symbol>(asm_symbol{.section = lib_symbol.section,
                                               .fragment = &base,
                                               .value = expression::constant(0),
                                               .lib_symbol = &lib_symbol,
                                               .name = lib_symbol.name});
}

asm_symbol& symbol_table::make(std::string_view name) {
  return new_symbol(name, undefined_section(), 0, zero_address_frag);
}

asm_symbol& symbol_table::temp_new(section_record& section, uint64_t value, frag& base) {
  return new_symbol(temporary_symbol_name, section, value, base);
}

asm_symbol& symbol_table::temp_new_now() {
  return temp_new(*here_.now_seg, here_.frag_now_fix(), *here_.frag_now);
}

asm_symbol& symbol_table::temp_make() {
  return make(temporary_symbol_name);
}

asm_symbol& symbol_table::make_expr_symbol(const expression& value) {
  if (value.op == EXPR_SYMBOL && value.add_number == 0)
    return *value.add_symbol;

  const bool is_big = value.op == EXPR_BIG;
  if (is_big)
    diag_.bad(value.is_bignum() ? "bignum invalid" : "floating point number invalid");

  asm_symbol& node = create(temporary_symbol_name, expr_section, 0, zero_address_frag);
  node.value = is_big ? expression::constant(0) : value;
  node.place = diag_.where();
  if (node.value.op == EXPR_REGISTER)
    node.set_segment(reg_section);
  if (node.is_constant())
    resolve_symbol_value(node);
  return node;
}

bool symbol_table::is_local_label_name(std::string_view name) const {
  return output_.target->is_local_label_name(name);
}

// The symbol of the name, which counts as a reference as with find; or else a new one in the name
// table, in the mini form if it is a local label that need not be kept. True for a new one.
std::pair<asm_symbol&, bool> symbol_table::find_or_enter(std::string_view name,
                                                         section_record& section, uint64_t value,
                                                         frag& base) {
  auto [symbol, made] = names_.find_or_emplace(name, [&] {
    const bool mini = !options_.flag_keep_locals && is_local_label_name(name);
    if (mini)
      ++local_symbol_count_;
    asm_symbol& entered =
        mini ? allocate(name, section, value, base) : new_symbol(name, section, value, base);
    return std::pair{entered.name, &entered};
  });
  if (!made)
    symbol->clear_weakrefd();
  return {*symbol, made};
}

void symbol_table::insert(asm_symbol& symbol) {
  names_.insert_or_assign(symbol.name, &symbol);
}

asm_symbol* symbol_table::find_noref(std::string_view name) {
  asm_symbol** found = names_.find(name);
  return found ? *found : nullptr;
}

asm_symbol* symbol_table::find(std::string_view name) {
  asm_symbol* symbol = find_noref(name);
  if (symbol)
    symbol->clear_weakrefd();
  return symbol;
}

asm_symbol& symbol_table::find_or_make(std::string_view name) {
  return find_or_enter(name, undefined_section(), 0, zero_address_frag).first;
}

asm_symbol& symbol_table::convert(asm_symbol& symbol) {
  if (symbol.is_mini()) {
    ++local_symbol_conversion_count_;
    symbol.lib_symbol = &make_lib_symbol(symbol);
    symbol.used = true;
    append(symbol);
  }
  return symbol;
}

// ---- Attributes

bool symbol_table::is_local(const asm_symbol& symbol) const {
  if (symbol.is_mini() || symbol.section == &reg_section)
    return true;
  if (options_.flag_strip_local_absolute && symbol.is_absolute() &&
      !symbol.has_flag(SYMBOL_GLOBAL | SYMBOL_FILE))
    return true;
  if (symbol.is_stabd() || symbol.is_debug())
    return false;
  if (is_generated_name(symbol.name))
    return true;
  if (options_.flag_keep_locals)
    return false;
  return is_local_label_name(symbol.name) || (options_.flag_mri && symbol.name.starts_with("??"));
}

void symbol_table::set_oxlsym(asm_symbol& symbol, symbol_record& lib_symbol) {
  if (convert(symbol).is_section_symbol())
    return;
  symbol.lib_symbol = &lib_symbol;
  symbol.name = lib_symbol.name;
  symbol.section = lib_symbol.section;
}

elf_obj_symbol_data& symbol_table::get_obj(asm_symbol& symbol) {
  if (!convert(symbol).obj_data)
    symbol.obj_data = notes_.make<elf_obj_symbol_data>();
  return *symbol.obj_data;
}

void symbol_table::set_value_expression(asm_symbol& symbol, const expression& value) {
  unsettle(symbol);
  convert(symbol).value = value;
  symbol.weakrefr = false;
}

void symbol_table::set_register(asm_symbol& symbol, int64_t number) {
  set_value_expression(symbol, {.add_number = number, .op = EXPR_REGISTER});
  symbol.set_segment(reg_section);
}

void symbol_table::set_external(asm_symbol& symbol) {
  symbol_record& lib_symbol = get_oxlsym(symbol);
  if (symbol.has_flag(SYMBOL_WEAK))
    return;
  if (symbol.is_section_symbol())
    diag_.warn("section symbols are already global");
  else if (symbol.section == &reg_section)
    diag_.bad("can't make register symbol `%s' global", symbol.name);
  else
    lib_symbol.flags = (lib_symbol.flags & ~SYMBOL_LOCAL) | SYMBOL_GLOBAL;
}

void symbol_table::set_weak(asm_symbol& symbol) {
  symbol_record& lib_symbol = get_oxlsym(symbol);
  lib_symbol.flags = (lib_symbol.flags & ~(SYMBOL_LOCAL | SYMBOL_GLOBAL)) | SYMBOL_WEAK;
}

void symbol_table::set_weakrefr(asm_symbol& symbol) {
  convert(symbol).weakrefr = true;
  if (symbol.used)
    symbol.mark_used();
}

void symbol_table::set_weakrefd(asm_symbol& symbol) {
  set_weak(symbol);
  symbol.weakrefd = true;
}

void symbol_table::set_volatile(asm_symbol& symbol) {
  unsettle(symbol);
  convert(symbol).is_volatile = true;
}

void symbol_table::set_forward_ref(asm_symbol& symbol) {
  unsettle(symbol);
  convert(symbol).forward_ref = true;
  ++forward_ref_epoch_;
}

void symbol_table::set_thread_local(asm_symbol& symbol) {
  if (convert(symbol).is_common() && symbol.has_flag(SYMBOL_THREAD_LOCAL))
    return;
  symbol.lib_symbol->flags |= SYMBOL_THREAD_LOCAL;
  if (symbol.is_function())
    diag_.bad("Accessing function `%s' as thread-local object", symbol.name);
  else if (symbol.is_defined() && !(symbol.section->flags & THREAD_LOCAL))
    diag_.bad("Accessing `%s' as thread-local object", symbol.name);
}

void symbol_table::copy_symbol_attributes(asm_symbol& destination, asm_symbol& source) {
  symbol_record& to = get_oxlsym(destination);
  symbol_record& from = get_oxlsym(source);
  to.flags |= from.flags & (SYMBOL_FUNCTION | SYMBOL_OBJECT | SYMBOL_IFUNC);

  if (source.obj_data && source.obj_data->size)
    get_obj(destination).size = source.obj_data->size;
  else if (destination.obj_data)
    destination.obj_data->size.reset();

  elf_symbol_record* elf_to = elf_symbol_from(to);
  const elf_symbol_record* elf_from = elf_symbol_from(from);
  if (!elf_to || !elf_from)
    return;
  constexpr uint8_t visibility_bits = 0x3;
  elf_to->internal.st_size = elf_from->internal.st_size;
  elf_to->internal.st_other = (elf_to->internal.st_other & visibility_bits) |
                              (elf_from->internal.st_other & ~visibility_bits);
}

void symbol_table::move_labels(section_record& from, section_record& to) {
  const auto move = [&](asm_symbol& symbol) {
    if (symbol.section == &from)
      symbol.set_segment(to);
  };
  for (asm_symbol* symbol = first_; symbol; symbol = symbol->next)
    move(*symbol);
  for (const auto& [name, symbol] : names_)
    move(*symbol);
}

// ---- The chain

void symbol_table::append(asm_symbol& symbol) {
  diag_.assert_that(!frozen && !symbol.is_mini());
  symbol.previous = last_;
  symbol.next = nullptr;
  symbol.chained = true;
  (last_ ? last_->next : first_) = &symbol;
  last_ = &symbol;
}

void symbol_table::insert_before(asm_symbol& symbol, asm_symbol& successor) {
  diag_.assert_that(successor.chained && !symbol.is_mini());
  symbol.previous = successor.previous;
  symbol.next = &successor;
  symbol.chained = true;
  (successor.previous ? successor.previous->next : first_) = &symbol;
  successor.previous = &symbol;
}

void symbol_table::remove(asm_symbol& symbol) {
  diag_.assert_that(symbol.chained);
  (symbol.previous ? symbol.previous->next : first_) = symbol.next;
  (symbol.next ? symbol.next->previous : last_) = symbol.previous;
  symbol.chained = false;
}

bool symbol_table::chain_is_consistent() const {
  const asm_symbol* previous = nullptr;
  for (const asm_symbol* symbol = first_; symbol; symbol = symbol->next) {
    if (!symbol->chained || symbol->previous != previous)
      return false;
    previous = symbol;
  }
  return previous == last_;
}

void symbol_table::release_records() {
  names_ = {};
  first_ = last_ = nullptr;
  free_of_forward_refs_ = {};
  settled_ = {};
  records_.clear();
}

void symbol_table::print_statistics(FILE* stream) const {
  print_to(stream, "%lu mini local symbols created, %lu converted\n", local_symbol_count_,
           local_symbol_conversion_count_);
}

}  // namespace marlkit::qs
