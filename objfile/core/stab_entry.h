// One entry of a STABS section, and the entry types.
#pragma once

#include <vector>

#include "support/byte_reader.h"
#include "support/byte_writer.h"

namespace marlkit {

enum stab_type : uint8_t {
  N_UNDF = 0x00,  // Opens a compilation unit; its value is the size of the unit's strings.
  N_FN_SEQ = 0x0c,
  N_WARNING = 0x1e,
  N_FN = 0x1f,
  N_GSYM = 0x20,
  N_FNAME = 0x22,
  N_FUN = 0x24,
  N_STSYM = 0x26,
  N_LCSYM = 0x28,
  N_MAIN = 0x2a,
  N_OBJ = 0x38,
  N_OPT = 0x3c,
  N_RSYM = 0x40,
  N_SLINE = 0x44,
  N_DSLINE = 0x46,
  N_BSLINE = 0x48,
  N_ENDM = 0x62,
  N_SO = 0x64,
  N_LSYM = 0x80,
  N_BINCL = 0x82,
  N_SOL = 0x84,
  N_PSYM = 0xa0,
  N_EINCL = 0xa2,
  N_LBRAC = 0xc0,
  N_EXCL = 0xc2,
  N_RBRAC = 0xe0,
  N_BCOMM = 0xe2,
  N_ECOMM = 0xe4,
};

struct stab_entry {
  static constexpr size_t size = 12;
  static constexpr size_t value_offset = 8;

  uint32_t name = 0;  // An offset into the unit's strings.
  uint8_t type = N_UNDF;
  uint8_t other = 0;
  uint16_t desc = 0;
  uint32_t value = 0;
};

std::vector<stab_entry> read_stab_entries(byte_reader in);
void write_stab_entry(byte_writer& out, const stab_entry& entry);

// Where each compilation unit's strings start in the string section. A unit's header gives the size
// of its strings, and those of the next unit follow them. `Start` is the width in which the start
// of the next unit is counted.
template <class Start = uint64_t>
class stab_unit_strings {
 public:
  // The unit that `header` opens becomes the current one.
  void enter_unit(const stab_entry& header) {
    unit_start_ = next_unit_start_;
    next_unit_start_ += header.value;
  }

  // A further section of entries goes on with the units' strings, but its entries before its first
  // header count from the start of the string section.
  void enter_section() { unit_start_ = 0; }

  // Where the string of `entry`, which belongs to the current unit, starts.
  [[nodiscard]] uint64_t offset_of(const stab_entry& entry) const {
    return uint64_t{unit_start_} + entry.name;
  }

 private:
  Start unit_start_ = 0;
  Start next_unit_start_ = 0;
};

}  // namespace marlkit
