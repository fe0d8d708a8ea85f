/*
 * Reads an ELF input's symbols, relocations and section contents, and keeps those that later link
 * phases share in the link part of the file's or section's record. The index helpers at the top
 * decide where local symbols end and globals begin, and the symbol readers and elf_link_entry_of
 * build on that split. Relocations pass through one routine that decodes an entry and then checks
 * its symbol index against the symbol table's size. Failures come back as an empty optional, and a
 * failed read leaves nothing held, so a later call tries again.
 */
#include "objfile/elf/link/input_data.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/core/file_io.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/read/strings.h"
#include "objfile/elf/read/symbols.h"

namespace marlkit {
namespace {

// Index 0 passes even without a symbol table, because such a relocation names no symbol. With 10
// symbols, index 9 passes and index 10 is reported and fails.
bool check_symbol_index(section_record& section, const elf_rela_record& reloc,
                        uint64_t symbol_count) {
  const uint64_t index = reloc.symbol_index();
  if (index < symbol_count || index == 0)
    return true;
  if (symbol_count > 0) {
    oxl_report("%B: bad reloc symbol index (0x%lx >= 0x%lx) for offset 0x%lx in section `%A'",
               *section.owner, index, symbol_count, reloc.r_offset, section);
  } else {
    oxl_report(
        "%B: non-zero symbol index (0x%lx) for offset 0x%lx in section `%A' when the object file has no symbol table",
        *section.owner, index, reloc.r_offset, section);
  }
  return oxl_fail(library_error::bad_value);
}

bool elf_link_read_relocs_from_section(section_record& section, const elf_shdr_record& header,
                                       std::vector<elf_rela_record>& relocs) {
  // The loop below steps by sh_entsize and decodes one entry per step, so a size that fits neither
  // record kind would put it out of step with the data.
  const bool has_entries_of_either_kind =
      header.sh_entsize == elf_class_ops::rel_size || header.sh_entsize == elf_class_ops::rela_size;
  if (!has_entries_of_either_kind)
    return oxl_fail(library_error::wrong_format);
  object_file& file = *section.owner;
  const std::optional<byte_vector> stored = oxl_read_block(file, header.sh_offset, header.sh_size);
  if (!stored)
    return false;

  const elf_class_ops ops = elf_class(file);
  const uint64_t symbol_count = elf_link_symbol_count(file);
  const size_t count = header.entry_count();
  // The vector may already hold the entries of the section's first header; those of this header
  // are appended after them.
  relocs.reserve(relocs.size() + count);
  for (size_t i = 0; i < count; ++i) {
    relocs.push_back(ops.swap_entry_in(header, stored->data() + i * header.sh_entsize));
    if (!check_symbol_index(section, relocs.back(), symbol_count))
      return false;
  }
  return true;
}

}  // namespace

size_t elf_link_symbol_count(const object_file& file) {
  return elf_data(file).symtab_hdr.sh_size / elf_class_ops::sym_size;
}

// With 12 symbols and sh_info 5, the local count and the first global index are both 5. If the
// table is marked bad_symtab they are 12 and 0 instead, so both ranges cover the whole table.
size_t elf_link_local_count(const object_file& file) {
  return elf_data(file).input.bad_symtab ? elf_link_symbol_count(file)
                                         : elf_link_first_global(file);
}

size_t elf_link_first_global(const object_file& file) {
  const elf_file_record& data = elf_data(file);
  if (data.input.bad_symtab)
    return 0;
  // sh_info comes from the file and may exceed the table. Capping it keeps the subtraction in
  // elf_link_read_global_symbols from wrapping: 40 with 12 symbols gives 12, which leaves zero
  // globals.
  return std::min<size_t>(data.symtab_hdr.sh_info, elf_link_symbol_count(file));
}

link_hash_entry* elf_link_entry_of(const object_file& file, size_t symbol_index) {
  const std::vector<link_hash_entry*>& entries = elf_data(file).link.sym_hashes;
  const size_t first = elf_link_first_global(file);
  // The first test guards the unsigned subtraction in the second. With a first global of 5, symbol
  // 7 is entry 2.
  if (symbol_index < first || symbol_index - first >= entries.size())
    return nullptr;
  link_hash_entry* entry = entries[symbol_index - first];
  return entry ? &entry->followed() : nullptr;
}

std::optional<std::vector<elf_sym_record>> elf_link_read_local_symbols(object_file& file) {
  return oxl_elf_get_elf_syms(file, elf_data(file).symtab_hdr, elf_link_local_count(file), 0);
}

std::optional<std::vector<elf_sym_record>> elf_link_read_global_symbols(object_file& file) {
  const size_t first = elf_link_first_global(file);
  return oxl_elf_get_elf_syms(file, elf_data(file).symtab_hdr, elf_link_symbol_count(file) - first,
                              first);
}

std::optional<std::span<elf_sym_record>> elf_link_local_symbols(object_file& file) {
  auto& held = elf_data(file).link.local_symbols;
  if (!held)
    held = elf_link_read_local_symbols(file);
  return held ? std::optional(std::span(*held)) : std::nullopt;
}

std::optional<std::string_view> elf_link_symbol_name(object_file& file,
                                                     const elf_sym_record& symbol) {
  return oxl_elf_string_from_elf_section(file, elf_data(file).symtab_hdr.sh_link, symbol.st_name);
}

// The special indexes are picked out first because they are not positions in the section header
// table.
section_record* elf_link_section_of(object_file& file, const elf_sym_record& symbol) {
  switch (symbol.st_shndx) {
    case SHN_UNDEF: return &undefined_section();
    case SHN_ABS: return &absolute_section();
    case SHN_COMMON: return &common_section();
    default: return oxl_section_from_elf_index(file, symbol.st_shndx);
  }
}

std::optional<std::span<elf_rela_record>> _oxl_elf_link_read_relocs(section_record& section) {
  auto& held = elf_data(section).link.hold(section.owner->section_arena()).relocs;
  if (!held) {
    // Filled apart from the held slot and moved in after success, so a list cut short by a bad
    // entry does not become the held one.
    std::vector<elf_rela_record> relocs;
    if (!_oxl_elf_link_read_relocs(section, relocs))
      return std::nullopt;
    held = std::move(relocs);
  }
  return *held;
}

// When nothing is held, the result is a view of `scratch` and lasts until the caller next changes
// that vector. After a failure `scratch` may contain some of the entries.
std::optional<std::span<elf_rela_record>> _oxl_elf_link_read_relocs(
    section_record& section, std::vector<elf_rela_record>& scratch) {
  elf_section_record& data = elf_data(section);
  if (data.link.held && data.link.held->relocs)
    return *data.link.held->relocs;

  scratch.clear();
  // The order matters beyond this function: emit_relocs tells by position which header a
  // relocation came from, counting the second header's entries back from the end.
  for (const elf_shdr_record* header : {data.rel_hdr, data.rel_hdr2()}) {
    if (header && header->sh_size != 0 &&
        !elf_link_read_relocs_from_section(section, *header, scratch))
      return std::nullopt;
  }
  return scratch;
}

std::optional<mutable_byte_span> elf_link_section_contents(section_record& section) {
  auto& held = elf_data(section).link.hold(section.owner->section_arena()).contents;
  if (!held)
    held = oxl_malloc_and_get_section(*section.owner, section);
  return held ? std::optional(mutable_byte_span(*held)) : std::nullopt;
}

}  // namespace marlkit
