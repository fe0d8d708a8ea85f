#include "objfile/link/generic_output_symbols.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "objfile/link/excluded_sections.h"
#include "objfile/link/generic_symbols.h"

namespace marlkit {
namespace {

constexpr symbol_flags global_bindings = SYMBOL_GLOBAL | SYMBOL_WEAK | SYMBOL_UNIQUE;

// Null for a symbol that is private to its file or that the link did not take.
link_hash_entry* entry_of(const symbol_record& symbol, link_info_record& info) {
  if (!is_link_visible(symbol))
    return nullptr;
  auto* entry = symbol.user_data<link_hash_entry>();
  if (!entry && !symbol.has(SYMBOL_CONSTRUCTOR)) {
    entry = symbol.section->is_undefined()
                ? oxl_wrapped_link_hash_lookup(*symbol.owner, info, symbol.name)
                : info.link_hash->lookup(symbol.name);
  }
  return entry ? &entry->followed() : nullptr;
}

void set_symbol_from_hash(symbol_record& symbol, const link_hash_entry& entry) {
  if (entry.is_defined()) {
    symbol.section = entry.def_section;
    symbol.value = entry.def_value;
  } else if (entry.is_undefined()) {
    symbol.section = &undefined_section();
    symbol.value = 0;
  } else if (entry.state == link_hash_common) {
    symbol.value = entry.common_size;
    if (!symbol.section || !symbol.section->is_common())
      symbol.section = &common_section();
  } else if (!symbol.section) {  // a set that nothing has defined
    symbol.flags |= SYMBOL_CONSTRUCTOR;
    symbol.section = &absolute_section();
  }

  if (entry.state == link_hash_undefined_weak || entry.state == link_hash_defined_weak)
    symbol.flags |= SYMBOL_WEAK;
  else if (entry.state == link_hash_undefined)
    symbol.flags &= ~SYMBOL_WEAK;
}

class output_symbol_collector {
 public:
  output_symbol_collector(object_file& output, link_info_record& info)
      : output_(output), info_(info) {}

  bool add_symbols_of(object_file& input);
  void add_global(generic_link_hash_entry& entry);

  symbol_vector symbols;

 private:
  void add_file_name_symbol(object_file& input);
  bool is_written_with_its_file(const object_file& input, const symbol_record& symbol) const;
  bool keeps_local(const object_file& input, const symbol_record& symbol) const;

  object_file& output_;
  link_info_record& info_;
};

bool output_symbol_collector::add_symbols_of(object_file& input) {
  if (!oxl_generic_link_read_symbols(input))
    return false;
  if (info_.object_symbols_section)
    add_file_name_symbol(input);

  for (symbol_record*& symbol : input.out_symbols) {
    auto* entry = static_cast<generic_link_hash_entry*>(entry_of(*symbol, info_));
    if (entry) {
      // All references to a name then share one record, which is the one that gets written.
      if (input.target == output_.target && entry->output_symbol)
        symbol = entry->output_symbol;
      set_symbol_from_hash(*symbol, *entry);
      if (entry->state == link_hash_defined || entry->state == link_hash_common)
        symbol->flags |= SYMBOL_GLOBAL;
      if (entry->is_defined())
        symbol->flags &= ~SYMBOL_CONSTRUCTOR;
    }

    const section_record& section = *symbol->section;
    if (!is_written_with_its_file(input, *symbol) ||
        (!section.is_absolute() && is_removed_from_output(output_, section.output_section)))
      continue;
    symbols.push_back(symbol);
    if (entry)
      entry->written = true;
  }
  return true;
}

void output_symbol_collector::add_file_name_symbol(object_file& input) {
  for (section_record& section : input.sections) {
    if (section.output_section != info_.object_symbols_section)
      continue;
    symbol_record& symbol = input.target->make_empty_symbol(input);
    symbol.name = input.file_name;
    symbol.flags = SYMBOL_LOCAL | SYMBOL_FILE;
    symbol.section = &section;
    symbols.push_back(&symbol);
    return;
  }
}

bool output_symbol_collector::is_written_with_its_file(const object_file& input,
                                                       const symbol_record& symbol) const {
  if (info_.strips_symbol(symbol.name))
    return false;
  if (symbol.has(global_bindings))
    return symbol.owner == &input && symbol.has(SYMBOL_NOT_AT_END);
  if (symbol.section->is_indirect())
    return false;
  if (symbol.has(SYMBOL_DEBUGGING))
    return info_.symbol_strip == strip_none;
  if (symbol.section->is_undefined() || symbol.section->is_common())
    return false;
  if (symbol.has(SYMBOL_LOCAL))
    return !symbol.has(SYMBOL_WARNING) && keeps_local(input, symbol);
  return symbol.has(SYMBOL_CONSTRUCTOR);
}

bool output_symbol_collector::keeps_local(const object_file& input,
                                          const symbol_record& symbol) const {
  if (info_.local_discard == discard_all_locals)
    return false;
  return !info_.discards_temporary_labels_in(*symbol.section) || !oxl_is_local_label(input, symbol);
}

void output_symbol_collector::add_global(generic_link_hash_entry& entry) {
  // An alias that no input symbol of this format stands for cannot be expressed.
  const bool inexpressible = entry.state == link_hash_indirect && !entry.output_symbol;
  if (std::exchange(entry.written, true) || inexpressible || info_.strips_symbol(entry.name))
    return;
  if (!entry.output_symbol) {
    entry.output_symbol = &output_.target->make_empty_symbol(output_);
    entry.output_symbol->name = entry.name;
  }
  set_symbol_from_hash(*entry.output_symbol, entry);
  entry.output_symbol->flags |= SYMBOL_GLOBAL;
  symbols.push_back(entry.output_symbol);
}

}  // namespace

bool collect_output_symbols(object_file& output, link_info_record& info) {
  output_symbol_collector collector(output, info);
  for (object_file* input : info.input_files) {
    if (!collector.add_symbols_of(*input))
      return false;
  }
  for (link_hash_entry* entry : info.link_hash->entries())
    collector.add_global(static_cast<generic_link_hash_entry&>(entry->past_warning()));
  return oxl_set_symtab(output, std::move(collector.symbols));
}

bool give_symbols_final_values(object_file& input, link_info_record& info) {
  if (!oxl_generic_link_read_symbols(input))
    return false;
  for (symbol_record* symbol : input.out_symbols) {
    if (const link_hash_entry* entry = entry_of(*symbol, info))
      set_symbol_from_hash(*symbol, *entry);
  }
  return true;
}

}  // namespace marlkit
