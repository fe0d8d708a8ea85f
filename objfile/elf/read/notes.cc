#include "objfile/elf/read/notes.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/read/core_notes.h"
#include "support/byte_reader.h"

namespace marlkit {
namespace {

std::optional<elf_note> read_note(byte_reader& in, uint64_t file_offset) {
  const uint32_t name_size = in.u32();
  const uint32_t descriptor_size = in.u32();
  elf_note note{.type = in.u32(), .stored_name = as_text(in.bytes(name_size))};
  // The padding of the last note may be missing.
  const auto skip_padding = [&] {
    in.seek(std::min<uint64_t>(align_up(in.offset(), note_alignment), in.size()));
  };
  skip_padding();
  note.descriptor_position = file_offset + in.offset();
  note.descriptor = in.bytes(descriptor_size);
  skip_padding();
  return in.ok() ? std::optional(note) : std::nullopt;
}

}  // namespace

bool elf_parse_notes(object_file& file, byte_span contents, uint64_t file_offset) {
  byte_reader in(contents, file.header_order());
  while (!in.at_end()) {
    const std::optional<elf_note> note = read_note(in, file_offset);
    if (!note)
      return false;
    if (file.format == object_format::core) {
      if (!read_core_note(file, *note))
        return false;
    } else if (note->type == NT_GNU_BUILD_ID && note->is_named("GNU")) {
      elf_data(file).input.build_id = file.arena.copy(note->descriptor);
    }
  }
  return true;
}

}  // namespace marlkit
