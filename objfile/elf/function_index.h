// Finds the function symbol that an offset of a section falls in, for lookups that have no
// debugging information to go by. The index is built on first use and borrows the symbols.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace marlkit {

class elf_target_hooks;
struct section_record;
struct symbol_record;

class elf_function_index {
 public:
  struct function {
    uint64_t value;
    const symbol_record* symbol;
    const symbol_record* source_file;  // null when the symbol table does not tell
  };

  // The function with the highest value not above `offset`; of equal ones, the last in `symbols`.
  const function* find(const elf_target_hooks& hooks, std::span<symbol_record* const> symbols,
                       const section_record& section, uint64_t offset);

 private:
  bool was_built_from(std::span<symbol_record* const> symbols) const;
  void build(const elf_target_hooks& hooks, std::span<symbol_record* const> symbols);

  std::span<symbol_record* const> symbols_;
  const symbol_record* first_symbol_ = nullptr;
  std::unordered_map<const section_record*, std::vector<function>> by_section_;

  // Where the last lookup ended: its section, that section's functions, and the number of the
  // first of them above the offset. A walk through the code asks for offsets in order.
  const section_record* last_section_ = nullptr;
  std::span<const function> last_functions_;
  size_t functions_above_ = 0;
};

}  // namespace marlkit
