#include "objfile/elf/write/file_positions.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/write/segment_layout.h"
#include "objfile/elf/write/segment_map.h"

namespace marlkit {
namespace {

std::span<elf_shdr_record* const> real_headers(const elf_file_record& elf) {
  return std::span(elf.section_headers).subspan(std::min<size_t>(1, elf.section_count()));
}

int64_t place_at(elf_shdr_record& header, int64_t offset) {
  header.sh_offset = offset;
  if (header.section)
    header.section->filepos = offset;
  return header.sh_type == SHT_NOBITS ? offset : offset + header.sh_size;
}

// Places a section next, unless it is a table whose size is not known yet.
void place_or_defer(elf_file_record& elf, elf_shdr_record& header) {
  const bool is_deferred = (header.holds_relocations() && !header.section) ||
                           &header == &elf.symtab_hdr || &header == &elf.symtab_shndx_hdr ||
                           &header == &elf.strtab_hdr;
  int64_t& next = elf.output.next_file_position;
  if (is_deferred)
    header.sh_offset = unplaced_offset;
  else
    next = _oxl_elf_assign_file_position_for_section(header, next);
}

void place_outside_segments(object_file& file, elf_shdr_record& header) {
  if (header.sh_size != 0) {
    oxl_report("%B: warning: allocated section `%s' not in segment", file,
               header.section ? header.section->name : "*unknown*");
  }
  const uint64_t alignment = file.has(D_PAGED) && header.sh_size != 0
                                 ? elf_hooks(file).max_page_size
                                 : header.sh_addralign;
  int64_t& next = elf_data(file).output.next_file_position;
  next = place_at(header, next + vma_page_aligned_bias(header.sh_addr, next, alignment));
}

void assign_file_positions_for_non_load_sections(object_file& file) {
  elf_file_record& elf = elf_data(file);
  for (elf_shdr_record* header : real_headers(elf)) {
    if (header->section && (header->section->filepos != 0 || header->sh_type == SHT_NOBITS))
      oxl_assert(header->sh_offset == header->section->filepos);
    else if (header->sh_flags & SHF_ALLOC)
      place_outside_segments(file, *header);
    else
      place_or_defer(elf, *header);
  }
}

bool write_program_headers(object_file& file) {
  const std::vector<elf_phdr_record>& segments = elf_data(file).program_headers;
  const elf_class_ops ops = elf_class(file);
  byte_vector table(segments.size() * elf_class_ops::phdr_size);
  for (size_t i = 0; i < segments.size(); ++i)
    ops.swap_phdr_out(segments[i], &table[i * elf_class_ops::phdr_size]);
  return oxl_write_at(file, elf_class_ops::ehdr_size, table);
}

bool lay_out_with_segments(object_file& file, link_info_record* link) {
  if (!link && !_oxl_elf_map_sections_to_segments(file, nullptr))
    return false;
  if (!assign_file_positions_for_load_sections(file))
    return false;
  assign_file_positions_for_non_load_sections(file);
  finish_non_load_segments(file, link);
  elf_hooks(file).modify_program_headers(elf_data(file).program_headers);
  return write_program_headers(file);
}

}  // namespace

bool assign_file_positions_except_relocs(object_file& file, link_info_record* link) {
  elf_file_record& elf = elf_data(file);
  int64_t& next = elf.output.next_file_position;
  if (is_linked_file(file) || file.format == object_format::core) {
    if (!lay_out_with_segments(file, link))
      return false;
  } else {
    next = elf_class_ops::ehdr_size;
    for (elf_shdr_record* header : real_headers(elf))
      place_or_defer(elf, *header);
  }
  elf.file_header.e_shoff = align_up(next, elf_class_ops::file_align);
  next = elf.file_header.e_shoff + uint64_t{elf.section_count()} * elf_class_ops::shdr_size;
  return positions_fit_format(file);
}

int64_t _oxl_elf_assign_file_position_for_section(elf_shdr_record& header, int64_t offset) {
  return place_at(header, header.sh_addralign > 1 ? align_up(offset, header.sh_addralign) : offset);
}

void _oxl_elf_assign_file_positions_for_relocs(object_file& file) {
  elf_file_record& elf = elf_data(file);
  int64_t& next = elf.output.next_file_position;
  for (elf_shdr_record* listed : real_headers(elf)) {
    elf_shdr_record& header = *listed;
    if (header.holds_relocations() && header.sh_offset == unplaced_offset)
      next = _oxl_elf_assign_file_position_for_section(header, next);
  }
}

bool positions_fit_format(const object_file& file) {
  return std::in_range<uint32_t>(elf_data(file).output.next_file_position) ||
         oxl_fail(library_error::file_too_big);
}

}  // namespace marlkit
