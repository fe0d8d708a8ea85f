/*
 * Builds sorted tables of the symbols that can name an address, one for the whole file and one for
 * each section, and answers lookups from them. The constructor sorts once and deals the entries
 * out in that order, so each table is sorted without further work. Every lookup rests on one
 * upper-bound search, which tries the places where recent searches ended before it turns to the
 * sampled addresses. Const lookups update those places, so threads must not search one object at
 * the same time.
 */
#include "tools/vellox/sorted_symbols.h"

#include <algorithm>
#include <tuple>

#include "support/walking_search.h"
#include "tools/common/symbol_kinds.h"

namespace marlkit::vellox {
namespace {

bool names_an_address(const symbol_record& symbol) {
  return !symbol.name.empty() && !symbol.has(SYMBOL_DEBUGGING | SYMBOL_SECTION) &&
         !symbol.section->is_undefined() && !symbol.section->is_common();
}

// The order of symbols at one address; each field is false for the better name.
auto preference(const symbol_record& symbol) {
  // Tuples compare field by field and false sorts before true, so an earlier field outweighs all
  // later ones. The section id leads, which groups the symbols at one address by section; the name
  // comes last, as a tie-break.
  return std::tuple(symbol.section->id, is_compiler_marker(symbol), is_file_symbol(symbol),
                    symbol.has(SYMBOL_DEBUGGING), !symbol.has(SYMBOL_FUNCTION),
                    symbol.has(SYMBOL_LOCAL), !symbol.has(SYMBOL_GLOBAL),
                    symbol.name.starts_with('.'), symbol.name);
}

}  // namespace

sorted_symbols::sorted_symbols(const dump_job& job) {
  std::vector<entry> all;
  // Dynamic symbols stand in only when the file has no ordinary ones; the two are never mixed.
  // Synthetic symbols are added in both cases, and without the filter.
  for (const symbol_record* symbol : job.syms.empty() ? job.dynsyms : job.syms) {
    if (names_an_address(*symbol))
      all.push_back({symbol->address(), symbol});
  }
  for (const symbol_record* symbol : job.synthsyms)
    all.push_back({symbol->address(), symbol});
  std::ranges::stable_sort(all, compare_symbols);

  std::unordered_map<const section_record*, std::vector<entry>> of_section;
  for (const entry& each : all)
    of_section[each.symbol->section].push_back(each);
  for (auto& [section, entries] : of_section)
    by_section_.emplace(section, by_address(std::move(entries)));
  // The entries are moved away here, so this must stay after the loop that copies them into their
  // sections.
  everywhere_ = by_address(std::move(all));
}

bool sorted_symbols::compare_symbols(const entry& a, const entry& b) {
  if (a.address != b.address)
    return a.address < b.address;
  return preference(*a.symbol) < preference(*b.symbol);
}

sorted_symbols::by_address::by_address(std::vector<entry> sorted) : entries_(std::move(sorted)) {
  for (size_t sample = 0; sample < entries_.size(); sample += sample_step)
    samples_.push_back(entries_[sample].address);
}

std::vector<sorted_symbols::entry>::const_iterator sorted_symbols::by_address::upper_bound(
    uint64_t address) const {
  const std::span<const entry> all(entries_);
  size_t found;
  if (const std::optional<size_t> near_latest =
          upper_bound_near(all, recent_[0], address, &entry::address)) {
    found = *near_latest;
  } else {
    const std::optional<size_t> near_earlier =
        upper_bound_near(all, recent_[1], address, &entry::address);
    found = near_earlier ? *near_earlier : sampled_upper_bound(address);
    // A far jump pushes the latest place down to second, so code that alternates between two
    // regions finds both nearby. It must happen after recent_[1] has been tried and before
    // recent_[0] is overwritten.
    recent_[1] = recent_[0];
  }
  recent_[0] = found;
  return entries_.begin() + found;
}

size_t sorted_symbols::by_address::sampled_upper_bound(uint64_t address) const {
  // All before the sample's run are at or below the address, and all from its end above it.
  const size_t above = std::ranges::upper_bound(samples_, address) - samples_.begin();
  const auto run_start = entries_.begin() + sample_step * (above - std::min<size_t>(above, 1));
  const auto run_end = entries_.begin() + std::min(sample_step * above, entries_.size());
  return std::ranges::upper_bound(run_start, run_end, address, {}, &entry::address) -
         entries_.begin();
}

const symbol_record* sorted_symbols::by_address::nearest(uint64_t address) const {
  if (entries_.empty())
    return nullptr;
  auto found = upper_bound(address);
  if (found != entries_.begin())
    --found;
  // Stepping back lands on the last entry at an address, but the best name is the first. For
  // addresses 10, 20, 20, 30 and a search for 25, the bound is index 3, the step gives 2, and this
  // goes back to 1.
  if (found != entries_.begin() && std::prev(found)->address == found->address)
    found = std::ranges::lower_bound(entries_, found->address, {}, &entry::address);
  return found->symbol;
}

const symbol_record* sorted_symbols::by_address::next_above(uint64_t address) const {
  // The bound is already the first entry at its address, hence the best name there.
  const auto found = upper_bound(address);
  if (found == entries_.end())
    return nullptr;
  return found->symbol;
}

const sorted_symbols::by_address* sorted_symbols::entries_of(const section_record& section) const {
  const auto found = by_section_.find(&section);
  return found == by_section_.end() ? nullptr : &found->second;
}

const symbol_record* sorted_symbols::find_anywhere(uint64_t address,
                                                   const section_record& preferred) const {
  const symbol_record* best = everywhere_.nearest(address);
  if (best == nullptr || best->section == &preferred || best->address() > address)
    return best;
  // The whole-file order puts the lower section id first at a shared address, so the preferred
  // section may have lost the tie. Its symbol replaces the best one only at the very same address,
  // never when it is merely near.
  const symbol_record* rival = find_in(preferred, address);
  return rival && rival->address() == best->address() ? rival : best;
}

const symbol_record* sorted_symbols::find_in(const section_record& section,
                                             uint64_t address) const {
  const by_address* entries = entries_of(section);
  return entries ? entries->nearest(address) : nullptr;
}

const symbol_record* sorted_symbols::next_in(const section_record& section,
                                             uint64_t address) const {
  const by_address* entries = entries_of(section);
  return entries ? entries->next_above(address) : nullptr;
}

}  // namespace marlkit::vellox
