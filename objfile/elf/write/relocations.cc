#include "objfile/elf/write/relocations.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/write/symbol_table.h"
#include "support/prefetch.h"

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

// A place some steps ahead of the walk over the relocations of every section, in their order.
// Relocations name symbols all over the file, and those of value 0 lead on to their sections, so
// the walk sends one of these ahead to ask for the symbols and the sections' tables, and a nearer
// one for the symbols' sections.
class reloc_lookahead {
 public:
  reloc_lookahead(const section_list& sections, size_t steps) : section_(sections.begin()) {
    skip_sections_without_relocs();
    for (; steps > 0; --steps)
      advance();
  }

  // Null past the last relocation.
  const reloc_record* reloc() const {
    return section_ == section_list::iterator() ? nullptr : &section_->out_relocations[index_];
  }

  const section_record& section() const { return *section_; }

  // Whether it came to another section.
  bool advance() {
    if (!reloc() || ++index_ < section_->out_relocations.size())
      return false;
    ++section_;
    index_ = 0;
    skip_sections_without_relocs();
    return reloc() != nullptr;
  }

 private:
  void skip_sections_without_relocs() {
    while (section_ != section_list::iterator() && !has_relocs_to_write(*section_))
      ++section_;
  }

  section_list::iterator section_;
  size_t index_ = 0;
};

class reloc_prefetcher {
 public:
  explicit reloc_prefetcher(const section_list& sections)
      : symbols_(sections, 2 * prefetch_distance), their_sections_(sections, prefetch_distance) {}

  // Once for each relocation written.
  void step() {
    if (const reloc_record* reloc = symbols_.reloc())
      prefetch(*reloc->symbol);
    if (const reloc_record* reloc = their_sections_.reloc(); reloc && reloc->symbol->section)
      prefetch(*reloc->symbol->section);
    if (symbols_.advance())
      prefetch(*elf_data(symbols_.section()).rel_hdr);
    their_sections_.advance();
  }

 private:
  reloc_lookahead symbols_;
  reloc_lookahead their_sections_;
};

bool write_relocs(object_file& file, section_record& section, reloc_prefetcher& ahead) {
  if (!elf_data(section).rel_hdr || !elf_data(section).rel_hdr->holds_relocations())
    _oxl_abort();
  elf_shdr_record& header = *elf_data(section).rel_hdr;
  header.sh_size = section.out_relocations.size() * header.sh_entsize;
  header.contents = file.arena.make_array<uint8_t>(header.sh_size);

  const elf_class_ops ops = elf_class(file);
  const uint64_t base = is_linked_file(file) ? section.vma : 0;
  uint8_t* out = header.contents.data();
  for (reloc_record& reloc : section.out_relocations) {
    ahead.step();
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
  reloc_prefetcher ahead(file.sections);
  for (section_record& section : file.sections) {
    if (has_relocs_to_write(section) && !write_relocs(file, section, ahead))
      return false;
  }
  return true;
}

}  // namespace marlkit
