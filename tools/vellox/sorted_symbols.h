// The symbols by which a disassembly names addresses. They are borrowed from the file.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

class sorted_symbols {
 public:
  explicit sorted_symbols(const dump_job& job);

  bool empty() const { return all_.empty(); }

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

  static bool compare_symbols(const entry& a, const entry& b);
  static const symbol_record* nearest(std::span<const entry> entries, uint64_t address);
  std::span<const entry> entries_of(const section_record& section) const;

  // By address, and at one address the best name first.
  std::vector<entry> all_;
  std::unordered_map<const section_record*, std::vector<entry>> by_section_;
};

}  // namespace marlkit::vellox
