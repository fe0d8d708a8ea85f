/*
 * Gives a program segment up to two sections, one for the bytes stored in the file and one for the
 * memory beyond them, and passes the stored bytes of a note segment to the note parser. Both
 * sections take their addresses, file position and access flags from one helper, then differ in
 * size, alignment and content flags. The first failure ends the work, and sections already made
 * are not taken back here.
 */
#include "objfile/elf/read/segment_sections.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/read/notes.h"

namespace marlkit {
namespace {

std::string_view type_name(uint64_t type) {
  switch (type) {
    case PT_NULL: return "null";
    case PT_LOAD: return "load";
    case PT_DYNAMIC: return "dynamic";
    case PT_INTERP: return "interp";
    case PT_NOTE: return "note";
    case PT_SHLIB: return "shlib";
    case PT_PHDR: return "phdr";
    case PT_GNU_EH_FRAME: return "eh_frame_hdr";
    case PT_GNU_STACK: return "stack";
    case PT_GNU_RELRO: return "relro";
    default: return "proc";
  }
}

// A section that begins `offset` bytes into the segment.
section_record* make_part(object_file& file, const std::string& name,
                          const elf_phdr_record& segment, uint64_t offset) {
  section_record* section = oxl_make_section(file, name);
  if (!section)
    return nullptr;
  section->vma = segment.p_vaddr + offset;
  section->lma = segment.p_paddr + offset;
  section->filepos = segment.p_offset + offset;
  // Only loadable segments get ALLOC, so the section of a note segment has contents but no place
  // in memory.
  if (segment.p_type == PT_LOAD)
    section->flags |= segment.p_flags & PF_X ? ALLOC | CODE : ALLOC;
  if (!(segment.p_flags & PF_W))
    section->flags |= READONLY;
  return section;
}

bool make_stored_part(object_file& file, const std::string& name, const elf_phdr_record& segment) {
  section_record* section = make_part(file, name, segment, 0);
  if (!section)
    return false;
  section->size = segment.p_filesz;
  section->flags |= segment.p_type == PT_LOAD ? CONTENTS | LOAD : CONTENTS;
  section->alignment_power = oxl_log2(segment.p_align);
  return true;
}

// The caller must have checked that p_memsz exceeds p_filesz, or the subtraction for the size
// would wrap.
bool make_memory_part(object_file& file, const std::string& name, const elf_phdr_record& segment) {
  section_record* section = make_part(file, name, segment, segment.p_filesz);
  if (!section)
    return false;
  // Memory that a core file leaves out is unchanged from the executable; size 0 says so.
  const bool is_left_out = segment.p_type == PT_LOAD && file.format == object_format::core;
  section->size = is_left_out ? 0 : segment.p_memsz - segment.p_filesz;
  // The lowest set bit is the largest power of two that divides the address, and the alignment
  // must not claim more. Address 0x2300 gives 0x100, which wins over a p_align of 0x1000; address
  // 0 has no set bit and takes p_align.
  const uint64_t lowest_bit = section->vma & -section->vma;
  section->alignment_power =
      oxl_log2(lowest_bit == 0 ? segment.p_align : std::min(lowest_bit, segment.p_align));
  return true;
}

}  // namespace

bool oxl_section_from_phdr(object_file& file, const elf_phdr_record& segment, uint32_t index) {
  const bool has_stored_part = segment.p_filesz != 0;
  const bool has_memory_part = segment.p_memsz > segment.p_filesz;
  const std::string name = format("%s%d", type_name(segment.p_type), index);
  // Load segment 2 with 0x300 stored bytes out of 0x1000 becomes load2a and load2b, the second
  // starting 0x300 further on. If the sizes are equal there is just load2, and if both are zero no
  // section is made.
  if (has_stored_part && !make_stored_part(file, has_memory_part ? name + 'a' : name, segment))
    return false;
  if (has_memory_part && !make_memory_part(file, has_stored_part ? name + 'b' : name, segment))
    return false;
  if (segment.p_type != PT_NOTE || !has_stored_part)
    return true;
  const auto notes = oxl_read_block(file, segment.p_offset, segment.p_filesz);
  return notes && elf_parse_notes(file, *notes, segment.p_offset);
}

}  // namespace marlkit
