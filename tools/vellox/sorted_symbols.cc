#include "tools/vellox/sorted_symbols.h"

#include <algorithm>
#include <tuple>

#include "tools/common/symbol_kinds.h"

namespace marlkit::vellox {
namespace {

bool names_an_address(const symbol_record& symbol) {
  return !symbol.name.empty() && !symbol.has(SYMBOL_DEBUGGING | SYMBOL_SECTION) &&
         !symbol.section->is_undefined() && !symbol.section->is_common();
}

// The order of symbols at one address; each field is false for the better name.
auto preference(const symbol_record& symbol) {
  return std::tuple(symbol.section->id, is_compiler_marker(symbol), is_file_symbol(symbol),
                    symbol.has(SYMBOL_DEBUGGING), !symbol.has(SYMBOL_FUNCTION),
                    symbol.has(SYMBOL_LOCAL), !symbol.has(SYMBOL_GLOBAL),
                    symbol.name.starts_with('.'), symbol.name);
}

}  // namespace

sorted_symbols::sorted_symbols(const dump_job& job) {
  for (const symbol_record* symbol : job.syms.empty() ? job.dynsyms : job.syms) {
    if (names_an_address(*symbol))
      all_.push_back({symbol->address(), symbol});
  }
  for (const symbol_record* symbol : job.synthsyms)
    all_.push_back({symbol->address(), symbol});

  std::ranges::stable_sort(all_, compare_symbols);
  for (const entry& each : all_)
    by_section_[each.symbol->section].push_back(each);
}

bool sorted_symbols::compare_symbols(const entry& a, const entry& b) {
  if (a.address != b.address)
    return a.address < b.address;
  return preference(*a.symbol) < preference(*b.symbol);
}

const symbol_record* sorted_symbols::nearest(std::span<const entry> entries, uint64_t address) {
  if (entries.empty())
    return nullptr;
  auto found = std::ranges::upper_bound(entries, address, {}, &entry::address);
  if (found != entries.begin())
    --found;
  if (found != entries.begin() && std::prev(found)->address == found->address)
    found = std::ranges::lower_bound(entries, found->address, {}, &entry::address);
  return found->symbol;
}

std::span<const sorted_symbols::entry> sorted_symbols::entries_of(
    const section_record& section) const {
  const auto found = by_section_.find(&section);
  return found == by_section_.end() ? std::span<const entry>() : found->second;
}

const symbol_record* sorted_symbols::find_anywhere(uint64_t address,
                                                   const section_record& preferred) const {
  const symbol_record* best = nearest(all_, address);
  if (best == nullptr || best->section == &preferred || best->address() > address)
    return best;
  const symbol_record* rival = find_in(preferred, address);
  return rival && rival->address() == best->address() ? rival : best;
}

const symbol_record* sorted_symbols::find_in(const section_record& section,
                                             uint64_t address) const {
  return nearest(entries_of(section), address);
}

const symbol_record* sorted_symbols::next_in(const section_record& section,
                                             uint64_t address) const {
  const std::span<const entry> entries = entries_of(section);
  const auto found = std::ranges::upper_bound(entries, address, {}, &entry::address);
  return found == entries.end() ? nullptr : found->symbol;
}

}  // namespace marlkit::vellox
