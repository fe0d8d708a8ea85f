#include "objfile/elf/write/relocations.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/write/symbol_table.h"

namespace marlkit {
namespace {

struct plain_field {
  bool pc_relative;
  unsigned bits;
  reloc_code code;
};

constexpr plain_field plain_fields[] = {
    {true, 8, OXL_RELOC_8_PCREL},   {true, 12, OXL_RELOC_12_PCREL}, {true, 16, OXL_RELOC_16_PCREL},
    {true, 24, OXL_RELOC_24_PCREL}, {true, 32, OXL_RELOC_32_PCREL}, {true, 64, OXL_RELOC_64_PCREL},
    {false, 8, OXL_RELOC_8},        {false, 14, OXL_RELOC_14},      {false, 16, OXL_RELOC_16},
    {false, 26, OXL_RELOC_26},      {false, 32, OXL_RELOC_32},      {false, 64, OXL_RELOC_64},
};

const reloc_kind* equivalent_kind(const object_file& file, const reloc_kind& foreign) {
  for (const plain_field& field : plain_fields) {
    if (field.pc_relative == foreign.pc_relative && field.bits == foreign.bitsize)
      return oxl_reloc_type_lookup(file, field.code);
  }
  return nullptr;
}

std::optional<uint32_t> symbol_index(const object_file& file, symbol_record& symbol) {
  if (symbol.value == 0 && symbol.section->is_absolute())
    return 0;
  return _oxl_elf_symbol_from_oxl_symbol(file, symbol);
}

bool has_relocs_to_write(const section_record& section) {
  return section.has(RELOC) && section.reloc_count != 0 && !section.out_relocations.empty();
}

bool write_relocs(object_file& file, section_record& section) {
  if (!elf_data(section).rel_hdr || !elf_data(section).rel_hdr->holds_relocations())
    _oxl_abort();
  elf_shdr_record& header = *elf_data(section).rel_hdr;
  header.sh_size = section.out_relocations.size() * header.sh_entsize;
  header.contents = file.arena.make_array<uint8_t>(header.sh_size);

  const elf_class_ops ops = elf_class(file);
  const uint64_t base = is_linked_file(file) ? section.vma : 0;
  uint8_t* out = header.contents.data();
  for (reloc_record& reloc : section.out_relocations) {
    const std::optional<uint32_t> index = symbol_index(file, *reloc.symbol);
    if (!index || !_oxl_elf_validate_reloc(file, reloc))
      return false;
    const elf_rela_record entry{.r_offset = reloc.address + base,
                                .r_info = elf_reloc_info(*index, reloc.howto->type),
                                .r_addend = static_cast<int64_t>(reloc.addend)};
    ops.swap_entry_out(header, entry, out);
    out += header.sh_entsize;
  }
  return true;
}

}  // namespace

bool _oxl_elf_validate_reloc(const object_file& file, reloc_record& reloc) {
  const object_file* origin = reloc.symbol->owner;
  if (!origin || origin->target == file.target)
    return true;
  const reloc_kind* kind = equivalent_kind(file, *reloc.howto);
  if (!kind) {
    oxl_report("%B: unsupported relocation type %s", file, reloc.howto->name);
    return oxl_fail(library_error::bad_value);
  }
  if (reloc.howto->pc_relative && kind->pcrel_offset != reloc.howto->pcrel_offset)
    reloc.addend += kind->pcrel_offset ? reloc.address : -reloc.address;
  reloc.howto = kind;
  return true;
}

bool oxl_elf32_write_relocs(object_file& file) {
  for (section_record& section : file.sections) {
    if (has_relocs_to_write(section) && !write_relocs(file, section))
      return false;
  }
  return true;
}

}  // namespace marlkit
