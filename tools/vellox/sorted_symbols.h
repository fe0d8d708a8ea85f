// The symbols by which a disassembly names addresses. They are borrowed from the file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

class sorted_symbols {
 public:
  explicit sorted_symbols(const dump_job& job);

  bool empty() const { return everywhere_.empty(); }

  // The best name for the address: the nearest symbol at or below it, or else the lowest one.
  // Of symbols at one address, one of `preferred` is taken if there is one.
  const symbol_record* find_anywhere(uint64_t address, const section_record& preferred) const;
  // The same, of the symbols of one section.
  const symbol_record* find_in(const section_record& section, uint64_t address) const;
  // The best name for the section's next higher address that has one.
  const symbol_record* next_in(const section_record& section, uint64_t address) const;

 private:
  struct entry {
    uint64_t address;
    const symbol_record* symbol;
  };

  // Entries by address, and at one address the best name first. Code names addresses all over
  // the file, and a search of so many entries would wait on memory at most of its steps, so it
  // first searches a sample of the addresses that is small enough to stay in the cache.
  class by_address {
   public:
    by_address() = default;
    explicit by_address(std::vector<entry> sorted);

    bool empty() const { return entries_.empty(); }
    const symbol_record* nearest(uint64_t address) const;
    // The best name for the next higher address that has one.
    const symbol_record* next_above(uint64_t address) const;

   private:
    static constexpr size_t sample_step = 8;  // entries, a line or two of them

    std::vector<entry>::const_iterator upper_bound(uint64_t address) const;
    size_t sampled_upper_bound(uint64_t address) const;

    std::vector<entry> entries_;
    std::vector<uint64_t> samples_;  // the address of every sample_step-th entry
    // Code mostly names addresses near itself and now and then one far off, so a search first
    // tries where the last two ended, the latest first.
    mutable std::array<size_t, 2> recent_ = {};
  };

  static bool compare_symbols(const entry& a, const entry& b);
  const by_address* entries_of(const section_record& section) const;

  by_address everywhere_;
  std::unordered_map<const section_record*, by_address> by_section_;
};

}  // namespace marlkit::vellox
