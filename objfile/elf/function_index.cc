/*
 * Answers which function an offset lies in from per-section lists of symbols sorted by value. A
 * lookup first rebuilds the lists if the symbol table differs from the one they were made from,
 * then searches the section's list, starting from where the previous lookup in that section ended.
 */
#include "objfile/elf/function_index.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "support/walking_search.h"

namespace marlkit {

// Compares only the table's address, size and first symbol, not the rest. The table must not be
// empty, because front() needs an element; find turns empty tables away first.
bool elf_function_index::was_built_from(std::span<symbol_record* const> symbols) const {
  return symbols.data() == symbols_.data() && symbols.size() == symbols_.size() &&
         symbols.front() == first_symbol_;
}

void elf_function_index::build(const elf_target_hooks& hooks,
                               std::span<symbol_record* const> symbols) {
  symbols_ = symbols;
  first_symbol_ = symbols.front();
  by_section_.clear();
  // The remembered span pointed into the lists just cleared, so the next find must fetch it anew.
  last_section_ = nullptr;

  // Local symbols follow their file symbol. Global ones come after all files, so a file can only be
  // named for them when no file symbol came after any other symbol.
  const symbol_record* source_file = nullptr;
  bool symbol_seen = false;
  bool file_follows_symbol = false;
  for (const symbol_record* symbol : symbols) {
    const elf_symbol_record* elf_symbol = elf_symbol_from(*symbol);
    if (!elf_symbol)
      continue;
    const uint8_t type = elf_symbol->internal.type();
    if (type == STT_FILE) {
      source_file = symbol;
      // Once true this stays true, as symbol_seen is never reset. With file a, local f, file b,
      // global g, f gets a but g gets null.
      file_follows_symbol = symbol_seen;
      continue;
    }
    symbol_seen = true;
    if (type != STT_NOTYPE && !hooks.is_function_type(type))
      continue;
    const bool file_applies = elf_symbol->internal.binding() == STB_LOCAL || !file_follows_symbol;
    by_section_[symbol->section].push_back(
        {symbol->value, symbol, file_applies ? source_file : nullptr});
  }
  // Stability keeps symbols of equal value in table order, on which the choice among them in find
  // rests.
  for (auto& [section, functions] : by_section_)
    std::ranges::stable_sort(functions, {}, &function::value);
}

const elf_function_index::function* elf_function_index::find(
    const elf_target_hooks& hooks, std::span<symbol_record* const> symbols,
    const section_record& section, uint64_t offset) {
  if (symbols.empty())
    return nullptr;
  if (!was_built_from(symbols))
    build(hooks, symbols);
  if (&section != last_section_) {
    const auto entry = by_section_.find(&section);
    if (entry == by_section_.end())
      return nullptr;
    last_section_ = &section;
    last_functions_ = entry->second;
    functions_above_ = 0;
  }
  // For values 0x10, 0x20 and 0x20, offset 0x25 gives 3 and so the last entry; offset 0x8 gives 0,
  // hence null.
  functions_above_ = upper_bound_from(last_functions_, functions_above_, offset, &function::value);
  return functions_above_ == 0 ? nullptr : &last_functions_[functions_above_ - 1];
}

}  // namespace marlkit
