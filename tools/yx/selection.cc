#include "tools/yx/selection.h"

#include <algorithm>
#include <tuple>

#include "tools/common/symbol_kinds.h"

namespace marlkit::yx {
namespace {

using symbol_list = std::vector<sized_symbol>;

bool is_listed(const list_options& options, const object_file& file, const symbol_record& symbol) {
  const section_record& section = *symbol.section;
  const bool is_external =
      symbol.has(SYMBOL_GLOBAL | SYMBOL_WEAK) || section.is_undefined() || section.is_common();
  if (options.undefined_only ? !section.is_undefined() : options.external_only && !is_external)
    return false;
  if (symbol.has(SYMBOL_DEBUGGING) && !options.print_debug_syms)
    return false;
  if (options.sort_by_size && (section.is_absolute() || section.is_undefined()))
    return false;
  if (options.defined_only && section.is_undefined())
    return false;
  return options.allow_special_symbols || !file.target->is_target_special_symbol(symbol);
}

// Each key is worked out once. Symbols with equal keys keep their order, also in reverse.
template <class KeyFunction>
void sort_by(symbol_list& symbols, bool reverse, KeyFunction key_of) {
  std::vector<std::pair<decltype(key_of(symbols.front())), sized_symbol>> keyed;
  keyed.reserve(symbols.size());
  for (const sized_symbol& entry : symbols)
    keyed.emplace_back(key_of(entry), entry);
  std::ranges::stable_sort(keyed, [reverse](const auto& a, const auto& b) {
    return reverse ? b.first < a.first : a.first < b.first;
  });
  for (size_t i = 0; i < symbols.size(); ++i)
    symbols[i] = keyed[i].second;
}

std::string_view name_key(const sized_symbol& entry) {
  return entry.symbol->name;
}

// Undefined symbols come first.
auto numeric_key(const sized_symbol& entry) {
  const symbol_record& symbol = *entry.symbol;
  const bool is_defined = !symbol.section->is_undefined();
  return std::tuple(is_defined, is_defined ? symbol.address() : 0, symbol.name);
}

// Of symbols at one address the last is given the bytes, so the mere labels come first.
auto layout_key(const sized_symbol& entry) {
  const symbol_record& symbol = *entry.symbol;
  return std::tuple(symbol.address(), symbol.section->vma, !is_compiler_marker(symbol),
                    !is_file_symbol(symbol), symbol.name);
}

auto size_key(const sized_symbol& entry) {
  return std::tuple(entry.size, entry.symbol->name);
}

// The room up to the next symbol of its section, or to the section's end.
uint64_t room_of(const symbol_record& symbol, const symbol_record* next) {
  if (symbol.section->is_common())
    return symbol.value;
  const bool next_is_neighbour = next != nullptr && next->section == symbol.section;
  return (next_is_neighbour ? next->value : symbol.section->size) - symbol.value;
}

void sort_by_size(symbol_list& symbols, bool reverse) {
  sort_by(symbols, false, layout_key);
  for (size_t i = 0; i < symbols.size(); ++i) {
    const symbol_record* next = i + 1 < symbols.size() ? symbols[i + 1].symbol : nullptr;
    if (stored_elf_symbol(*symbols[i].symbol) == nullptr)
      symbols[i].size = room_of(*symbols[i].symbol, next);
  }
  std::erase_if(symbols, [](const sized_symbol& entry) { return entry.size == 0; });
  sort_by(symbols, reverse, size_key);
}

}  // namespace

const elf_sym_record* stored_elf_symbol(const symbol_record& symbol) {
  const elf_symbol_record* elf = symbol.has(SYMBOL_SYNTHETIC) ? nullptr : elf_symbol_from(symbol);
  return elf ? &elf->internal : nullptr;
}

std::vector<sized_symbol> select_symbols(const list_options& options, const object_file& file,
                                         symbol_span symbols) {
  symbol_list listed;
  for (symbol_record* symbol : symbols) {
    if (!is_listed(options, file, *symbol))
      continue;
    const elf_sym_record* stored = stored_elf_symbol(*symbol);
    listed.push_back({symbol, stored ? stored->st_size : 0});
  }
  if (options.no_sort)
    return listed;
  if (options.sort_by_size)
    sort_by_size(listed, options.reverse_sort);
  else if (options.sort_numerically)
    sort_by(listed, options.reverse_sort, numeric_key);
  else
    sort_by(listed, options.reverse_sort, name_key);
  return listed;
}

}  // namespace marlkit::yx
