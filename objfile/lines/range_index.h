// Finds the address ranges that hold an address. Ranges may overlap and be added at any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace marlkit {

struct arange {
  uint64_t low = 0;
  uint64_t high = 0;  // exclusive

  uint64_t length() const { return high - low; }
  bool contains(uint64_t address) const { return address >= low && address < high; }
};

class range_index {
 public:
  struct entry {
    arange range;
    size_t owner;  // The caller's number for what the range belongs to.
  };

  void add(arange range, size_t owner);

  // Highest owner first. The answer lasts until the next search.
  std::span<const entry> find(uint64_t address) const;

 private:
  // Ranges of like length are kept together, by low address, under the greatest length that their
  // group can have. A search then knows how far below the address it has to look.
  std::map<uint64_t, std::multimap<uint64_t, entry>> groups_;
  // The answer of the last search. A disassembly asks at every instruction, and keeping the room
  // spares it an allocation each time.
  mutable std::vector<entry> found_;
};

}  // namespace marlkit
