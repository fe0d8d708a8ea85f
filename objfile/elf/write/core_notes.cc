#include "objfile/elf/write/core_notes.h"

#include "objfile/core/object_file.h"
#include "objfile/elf/note.h"
#include "support/byte_writer.h"

namespace marlkit {

void elfcore_write_note(const object_file& file, byte_vector& notes,
                        std::optional<std::string_view> name, uint32_t type, byte_span data) {
  byte_writer out(notes, file.header_order());
  out.u32(name ? name->size() + 1 : 0);
  out.u32(data.size());
  out.u32(type);
  if (name)
    out.c_string(*name);
  out.align(note_alignment);
  out.bytes(data);
  out.align(note_alignment);
}

bool elfcore_write_register_note(const object_file& file, byte_vector& notes,
                                 std::string_view section_name, byte_span data) {
  for (const register_note_kind& kind : register_note_kinds) {
    if (kind.section_name == section_name) {
      elfcore_write_note(file, notes, kind.note_name, kind.type, data);
      return true;
    }
  }
  return false;
}

}  // namespace marlkit
