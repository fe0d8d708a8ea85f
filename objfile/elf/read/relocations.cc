/*
 * Turns stored relocation entries into the library's records, and the relocations of the PLT into
 * named symbols. The three public functions choose which headers, symbols and base address apply,
 * and share one reader that appends to a vector. An empty result means that there was nothing to
 * read, while nullopt means a failure.
 */
#include "objfile/elf/read/relocations.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "support/format.h"

namespace marlkit {
namespace {

// Appends the entries of one relocation section, their addresses made relative to `base`.
bool read_entries(object_file& file, const section_record& section, const elf_shdr_record& header,
                  symbol_span symbols, uint64_t base, reloc_vector& relocs) {
  const auto stored = oxl_read_block(file, header.sh_offset, header.sh_size);
  if (!stored)
    return false;
  const elf_class_ops ops = elf_class(file);
  const elf_target_hooks& hooks = elf_hooks(file);
  const size_t count = header.entry_count();
  // Reserves for the first table only. An exact reserve at each later call could copy the whole
  // vector every time, where normal growth does so rarely.
  if (relocs.empty())
    relocs.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const elf_rela_record entry = ops.swap_entry_in(header, &(*stored)[i * header.sh_entsize]);
    const uint32_t index = entry.symbol_index();
    // The symbol list lacks ELF's null symbol at index 0, so ELF index n is symbols[n - 1]. With
    // 10 symbols, index 10 is the last valid one and 11 is reported.
    if (index > symbols.size()) {
      oxl_report("%s(%s): relocation %d has invalid symbol index %ld", file.file_name, section.name,
                 i, index);
    }
    // A damaged file, not a fault of the library's.
    if (!hooks.knows_reloc_type(entry.type())) {
      oxl_report("%s(%s): relocation %d has invalid type %d", file.file_name, section.name, i,
                 entry.type());
    }
    // Index 0 and invalid indexes fall back to the symbol of the absolute section, so the symbol
    // pointer is never null. The entry is still appended, which keeps positions in the result
    // equal to positions in the table.
    const bool has_symbol = index != 0 && index <= symbols.size();
    reloc_record& reloc = relocs.emplace_back();
    reloc.symbol = has_symbol ? symbols[index - 1] : &oxl_section_symbol(absolute_section());
    reloc.address = entry.r_offset - base;
    reloc.addend = entry.r_addend;
    reloc.howto = hooks.rela_to_howto(entry);
  }
  return true;
}

// Compares section indexes. Without a dynamic symbol table the recorded index is 0 and would match
// an unset link, so callers have to rule that case out first.
bool holds_dynamic_relocations(const object_file& file, const section_record& section) {
  const elf_shdr_record& header = *elf_data(section).this_hdr;
  return header.holds_relocations() && header.sh_link == elf_data(file).dynsymtab_section;
}

std::string_view plt_reloc_section_name(const elf_target_hooks& hooks) {
  if (!hooks.plt_reloc_section_name.empty())
    return hooks.plt_reloc_section_name;
  return hooks.rela_plts_and_copies ? ".rela.plt" : ".rel.plt";
}

// A symbol "foo" with addend 0x10 gives "foo+0x10@plt". The name is built in a local string, so it
// is copied into the file's arena to live as long as the symbol.
symbol_record* make_plt_symbol(object_file& file, const reloc_record& reloc, section_record& plt,
                               uint64_t address) {
  std::string name(reloc.symbol->name);
  if (reloc.addend != 0)
    format_to(name, "+0x%x", static_cast<uint32_t>(reloc.addend));
  name += "@plt";

  elf_symbol_record* symbol = file.arena.make<elf_symbol_record>();
  symbol->owner = &file;
  symbol->name = file.arena.copy(name);
  symbol->flags = reloc.symbol->flags | SYMBOL_SYNTHETIC;
  // A symbol not marked local becomes global, so each synthetic symbol has a binding.
  if (!(symbol->flags & SYMBOL_LOCAL))
    symbol->flags |= SYMBOL_GLOBAL;
  symbol->section = &plt;
  // Symbol values are relative to their section: address 0x1030 in a PLT at 0x1020 is stored as
  // 0x10.
  symbol->value = address - plt.vma;
  return symbol;
}

}  // namespace

std::optional<reloc_vector> _oxl_elf_canonicalize_reloc(object_file& file,
                                                        const section_record& section,
                                                        symbol_span symbols) {
  reloc_vector relocs;
  if (!(section.flags & RELOC) || section.reloc_count == 0)
    return relocs;
  const elf_section_record& elf = elf_data(section);
  // Entries of a linked file hold virtual addresses, so 0x8010 in a section at 0x8000 becomes
  // 0x10. In an object they are relative to the section already.
  const uint64_t base = is_linked_file(file) ? section.vma : 0;
  // A section can have two relocation headers, attached by the section loader. Either pointer may
  // be null.
  for (const elf_shdr_record* header : {elf.rel_hdr, elf.rel_hdr2()}) {
    if (header && !read_entries(file, section, *header, symbols, base, relocs))
      return std::nullopt;
  }
  return relocs;
}

std::optional<reloc_vector> _oxl_elf_canonicalize_dynamic_reloc(object_file& file,
                                                                symbol_span dynamic_symbols) {
  // Having no dynamic symbol table is an error here, unlike having one that no relocation refers
  // to, which gives an empty result.
  if (elf_data(file).dynsymtab_section == 0)
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  reloc_vector relocs;
  // Walks sections that themselves hold relocations. Base 0 leaves their addresses absolute.
  for (const section_record& section : file.sections) {
    if (holds_dynamic_relocations(file, section) &&
        !read_entries(file, section, *elf_data(section).this_hdr, dynamic_symbols, 0, relocs))
      return std::nullopt;
  }
  return relocs;
}

std::optional<symbol_vector> _oxl_elf_get_synthetic_symtab(object_file& file,
                                                           symbol_span dynamic_symbols) {
  symbol_vector symbols;
  const elf_target_hooks& hooks = elf_hooks(file);
  // A file that cannot have such symbols is no failure, and neither is one that lacks the needed
  // sections below.
  if (!is_linked_file(file) || dynamic_symbols.empty() || !hooks.has_plt_symbols())
    return symbols;
  const section_record* table = oxl_get_section_by_name(file, plt_reloc_section_name(hooks));
  section_record* plt = oxl_get_section_by_name(file, ".plt");
  if (!table || !plt || !holds_dynamic_relocations(file, *table))
    return symbols;

  reloc_vector relocs;
  if (!read_entries(file, *table, *elf_data(*table).this_hdr, dynamic_symbols, 0, relocs))
    return std::nullopt;
  // The hook gets the position in the relocation table, so entries for which it finds no address
  // are skipped without shifting the rest.
  for (size_t i = 0; i < relocs.size(); ++i) {
    if (const std::optional<uint64_t> address = hooks.plt_symbol_value(i, *plt, relocs[i]))
      symbols.push_back(make_plt_symbol(file, relocs[i], *plt, *address));
  }
  return symbols;
}

}  // namespace marlkit
