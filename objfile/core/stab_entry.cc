#include "objfile/core/stab_entry.h"

namespace marlkit {

// Entries past the last complete one are ignored: some producers pad the section.
std::vector<stab_entry> read_stab_entries(byte_reader in) {
  std::vector<stab_entry> entries;
  entries.reserve(in.remaining() / stab_entry::size);
  while (in.remaining() >= stab_entry::size)
    entries.push_back(
        {.name = in.u32(), .type = in.u8(), .other = in.u8(), .desc = in.u16(), .value = in.u32()});
  return entries;
}

void write_stab_entry(byte_writer& out, const stab_entry& entry) {
  out.u32(entry.name);
  out.u8(entry.type);
  out.u8(entry.other);
  out.u16(entry.desc);
  out.u32(entry.value);
}

}  // namespace marlkit
