// Names for the register numbers of call-frame information.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marlkit::dwarf_dump {

class register_names {
 public:
  // Takes the names of an ELF machine. A machine that has none leaves those in use as they are.
  void init_dwarf_regnames(unsigned elf_machine);

  // Whether a register with this number could exist.
  bool is_plausible(uint64_t number) const;

  // "r4 (esp)", or "r4" for a register without a name.
  std::string regname(uint64_t number) const;
  // "esp", or "r4".
  std::string short_regname(uint64_t number) const;

 private:
  std::string_view name_of(uint64_t number) const;

  std::span<const std::string_view> names_;
};

}  // namespace marlkit::dwarf_dump
