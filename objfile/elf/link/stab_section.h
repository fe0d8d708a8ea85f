// One input section of STABS entries, with the changes that the link makes to it.
#pragma once

#include <cstdint>
#include <vector>

#include "objfile/core/stab_entry.h"
#include "objfile/elf/link/reloc_cookie.h"
#include "objfile/elf/link/section_edit.h"
#include "objfile/elf/link/stab_merger.h"

namespace marlkit {

// A file's own string section. Each compilation unit in it counts from its own start.
struct stab_input_strings {
  byte_span text;
  stab_unit_strings<> units;
};

// The output has one header entry, which describes all units: the first of the link.
enum class stab_header { keep, drop };

class stab_section final : public section_edit {
 public:
  stab_section(section_record& section, stab_link_info& shared)
      : section_(section), shared_(shared) {}

  // Moves the strings to the shared table and drops the header files that the link has seen.
  [[nodiscard]] bool read(stab_input_strings& strings, stab_header header);

  // True when entries were removed.
  bool drop_discarded_code(reloc_cookie& cookie);

  std::optional<section_place> map_offset(uint64_t offset) const override;
  bool write(byte_vector& contents) override;

 private:
  struct entry : stab_entry {
    uint32_t new_string_index = 0;
    uint32_t run_end = 0;  // of an N_BINCL: its N_EINCL, or else the end of its unit
    uint32_t removed_before = 0;
    bool removed = false;
  };

  // What an N_BINCL entry becomes: it stays one, or turns into N_EXCL.
  struct exclusion {
    size_t index = 0;
    uint32_t checksum = 0;
    uint8_t type = 0;
  };

  bool read_entries();
  void find_include_runs();
  std::optional<std::string_view> string_of(size_t index, const stab_input_strings& strings) const;
  std::vector<size_t> own_entries_of_include(size_t start) const;
  bool take_include(size_t start, std::string_view name, const stab_input_strings& strings);
  void update_size();

  section_record& section_;
  stab_link_info& shared_;
  std::vector<entry> entries_;
  std::vector<exclusion> exclusions_;
};

}  // namespace marlkit
