/*
 * Turns the symbols of an output file into an ELF symbol table held in memory.
 * `build_symbol_table` first settles the order, since both the table's size and the index of each
 * symbol follow from it, and then converts the symbols one by one. It leaves each index in `udata`
 * and one chosen symbol for each section in the output state. `_oxl_elf_symbol_from_oxl_symbol`
 * answers from these two, so it can give an index only after the table has been built.
 */
#include "objfile/elf/write/symbol_table.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

constexpr uint64_t max_natural_alignment = 16;

// Undefined and common symbols count as global whatever their flags, in line with the binding that
// `symbol_info` gives the ordinary ones. ELF wants every local entry in front of the others.
bool sym_is_global(const symbol_record* symbol) {
  return symbol->has(SYMBOL_GLOBAL | SYMBOL_WEAK | SYMBOL_UNIQUE) ||
         symbol->section->is_undefined() || symbol->section->is_common();
}

// The section of `file` that a section is or goes into; null when there is none.
const section_record* own_section(const object_file& file, const section_record& section) {
  const section_record* own = section.owner == &file ? &section : section.output_section;
  return own && own->owner == &file ? own : nullptr;
}

// The symbol of another file's section can only stand for an output section that it begins.
bool ignore_section_sym(const object_file& file, const symbol_record& symbol) {
  // A symbol of an input section placed at offset 0x40 of its output section would denote the
  // wrong address and is dropped; at offset 0 it stays. Symbols of the file's own sections always
  // stay.
  return symbol.has(SYMBOL_SECTION) && symbol.section->owner != &file &&
         (!own_section(file, *symbol.section) || symbol.section->output_offset != 0);
}

// A section symbol that is not global is written without its name.
bool has_stored_name(const symbol_record& symbol) {
  return !symbol.has(SYMBOL_SECTION) || symbol.has(SYMBOL_GLOBAL);
}

// The output's symbols and a symbol for each section that has none among them, locals first. The
// symbols are many, so a single walk over them drops, notes and places each.
void order_symbols(object_file& file) {
  int highest_index = 0;
  for (const section_record& section : file.sections)
    highest_index = std::max(highest_index, section.index);
  elf_output_state& output = elf_data(file).output;
  symbol_vector& section_symbols = output.section_symbols;
  // Indexed by section index. Indexes that no section uses stay null, so readers have to check.
  section_symbols.assign(highest_index + 1, nullptr);

  symbol_vector locals;
  symbol_vector globals;
  const auto place = [&](symbol_record* symbol) {
    (sym_is_global(symbol) ? globals : locals).push_back(symbol);
  };
  for (symbol_record* symbol : file.out_symbols) {
    if (ignore_section_sym(file, *symbol))
      continue;
    place(symbol);
    // A section symbol with a value other than 0 stays in the table but cannot stand for the
    // section's start.
    if (!symbol->has(SYMBOL_SECTION) || symbol->value != 0)
      continue;
    // `own_section` is not null here, since `ignore_section_sym` has dropped the symbols without
    // one. If a section has several such symbols, the last one is chosen.
    if (const int index = own_section(file, *symbol->section)->index; index <= highest_index)
      section_symbols[index] = symbol;
  }
  for (section_record& section : file.sections) {
    if (!section_symbols[section.index]) {
      section_symbols[section.index] = &oxl_section_symbol(section);
      place(section_symbols[section.index]);
    }
  }

  // Does not count the null symbol, which is added when the table is made.
  output.local_symbol_count = static_cast<uint32_t>(locals.size());
  symbol_vector& symbols = file.out_symbols;
  // The old list is replaced only now, after the walk over it. Locals and globals each keep their
  // former order.
  symbols = std::move(locals);
  symbols.insert(symbols.end(), globals.begin(), globals.end());
  file.symbol_count = static_cast<uint32_t>(symbols.size());
}

// The order of the tests decides when several flags are set: a thread-local object becomes
// STT_TLS, and an indirect function that is also flagged as a function becomes STT_GNU_IFUNC.
uint8_t symbol_type(const symbol_record& symbol) {
  if (symbol.has(SYMBOL_THREAD_LOCAL) || symbol.section->has(THREAD_LOCAL))
    return STT_TLS;
  if (symbol.has(SYMBOL_IFUNC))
    return STT_GNU_IFUNC;
  if (symbol.has(SYMBOL_FUNCTION))
    return STT_FUNC;
  if (symbol.has(SYMBOL_OBJECT))
    return STT_OBJECT;
  if (symbol.has(SYMBOL_RELC))
    return STT_RELC;
  return symbol.has(SYMBOL_SRELC) ? STT_SRELC : STT_NOTYPE;
}

// The first match wins, so a symbol that is both weak and global is written as weak. One with none
// of these flags becomes local.
uint8_t defined_symbol_binding(const symbol_record& symbol) {
  if (symbol.has(SYMBOL_LOCAL))
    return STB_LOCAL;
  if (symbol.has(SYMBOL_UNIQUE))
    return STB_GNU_UNIQUE;
  if (symbol.has(SYMBOL_WEAK))
    return STB_WEAK;
  return symbol.has(SYMBOL_GLOBAL) ? STB_GLOBAL : STB_LOCAL;
}

// The kind of section is tested before the symbol's own binding flags, so an undefined symbol is
// weak or global but never local. Section symbols come first of all and have just two possible
// bindings.
uint8_t symbol_info(const symbol_record& symbol) {
  if (symbol.has(SYMBOL_SECTION))
    return elf_symbol_info(symbol.has(SYMBOL_GLOBAL) ? STB_GLOBAL : STB_LOCAL, STT_SECTION);
  if (symbol.section->is_common())
    return elf_symbol_info(STB_GLOBAL, symbol_type(symbol));
  if (symbol.section->is_undefined())
    return elf_symbol_info(symbol.has(SYMBOL_WEAK) ? STB_WEAK : STB_GLOBAL, symbol_type(symbol));
  if (symbol.has(SYMBOL_FILE))
    return elf_symbol_info(STB_LOCAL, STT_FILE);
  return elf_symbol_info(defined_symbol_binding(symbol), symbol_type(symbol));
}

// The index of a symbol that the library takes as absolute, but that was read with an index.
uint32_t index_for_absolute_symbol(const elf_file_record& elf, uint32_t index) {
  // The SHN_MAP values stand for tables whose index in the output may differ from the input's, so
  // they are replaced with the output's own. Of other indexes, those in use and the reserved ones
  // are kept: with 10 sections, 7 stays 7 and 12 becomes SHN_ABS.
  switch (index) {
    case SHN_MAP_SYMTAB: return elf.symtab_section;
    case SHN_MAP_DYNSYMTAB: return elf.dynsymtab_section;
    case SHN_MAP_STRTAB: return elf.strtab_section;
    case SHN_MAP_SHSTRTAB: return elf.shstrtab_section;
    case SHN_MAP_SYMTAB_SHNDX: return elf.symtab_shndx_section;
    default: return index < elf.section_count() || index >= SHN_LORESERVE ? index : SHN_ABS;
  }
}

// The output's index of a section, or else of its namesake; SHN_BAD after reporting neither.
uint32_t index_for_section(const object_file& file, const symbol_record& symbol,
                           const section_record& section) {
  const section_record* own = &section;
  // A section without an owner is looked up directly and not by name.
  if (section.owner && section.owner != &file)
    own = oxl_get_section_by_name(file, section.name);
  const uint32_t index = own ? _oxl_elf_section_from_oxl_section(*own) : SHN_BAD;
  if (index != SHN_BAD)
    return index;
  oxl_report("Unable to find equivalent output section for symbol '%s' from section '%s'",
             symbol.name.empty() ? "<Local sym>" : symbol.name, section.name);
  return oxl_fail(library_error::invalid_operation, SHN_BAD);
}

// Everything but the name. The section index is SHN_BAD on failure.
elf_sym_record convert_symbol(const object_file& file, const symbol_record& symbol) {
  const elf_symbol_record* elf_symbol = elf_symbol_from(symbol);
  // A symbol that comes with an ELF record starts from that entry, so the fields not assigned
  // below keep what they held.
  elf_sym_record entry = elf_symbol ? elf_symbol->internal : elf_sym_record{};
  entry.st_info = symbol_info(symbol);

  const section_record* section = symbol.section;
  if (section->is_common() && !symbol.has(SYMBOL_SECTION)) {
    entry.st_size = symbol.value;
    // For a common symbol `st_value` is the alignment. One already there is kept; else it is the
    // largest power of two within the size, from 1 to 16: 12 bytes give 8, 100 give 16 and 0 give
    // 1.
    if (entry.st_value == 0)
      entry.st_value = std::bit_floor(std::clamp<uint64_t>(symbol.value, 1, max_natural_alignment));
    entry.st_shndx = SHN_COMMON;
    return entry;
  }

  entry.st_value = symbol.value;
  // The value moves from the input section to the output section. A value of 0x10 in a section
  // placed at offset 0x200 becomes 0x210.
  if (section->output_section) {
    entry.st_value += section->output_offset;
    section = section->output_section;
  }
  // `section` is the output section by now. If that runs at 0x8000, the 0x210 becomes 0x8210 in a
  // linked file; otherwise the value stays relative to the section.
  if (is_linked_file(file))
    entry.st_value += section->vma;
  entry.st_shndx = section->is_absolute() && entry.st_shndx != SHN_UNDEF
                       ? index_for_absolute_symbol(elf_data(file), entry.st_shndx)
                       : index_for_section(file, symbol, *section);
  return entry;
}

void make_table(object_file& file, elf_shdr_record& header, uint32_t type, uint32_t entry_size) {
  header.sh_type = type;
  header.sh_entsize = entry_size;
  header.sh_addralign = elf_class_ops::file_align;
  // One more than the symbols, for the null symbol in front.
  header.sh_size = (file.out_symbols.size() + 1) * entry_size;
  header.contents = file.arena.make_array<uint8_t>(header.sh_size);
}

// Null for a table without contents, as the one for extended indexes is when the file has no such
// section.
uint8_t* table_entry(const elf_shdr_record& table, size_t index) {
  return table.contents.empty() ? nullptr : &table.contents[index * table.sh_entsize];
}

}  // namespace

string_index_table _oxl_elf_stringtab_init() {
  string_index_table table;
  table.add("");
  return table;
}

std::optional<string_index_table> build_symbol_table(object_file& file) {
  order_symbols(file);
  elf_file_record& elf = elf_data(file);
  make_table(file, elf.symtab_hdr, SHT_SYMTAB, elf_class_ops::sym_size);
  // ELF wants the index of the first symbol that is not local here. Three locals take entries 1 to
  // 3, behind the null symbol, which gives 4.
  elf.symtab_hdr.sh_info = elf.output.local_symbol_count + 1;
  if (elf.symtab_shndx_section != 0)
    make_table(file, elf.symtab_shndx_hdr, SHT_SYMTAB_SHNDX, elf_class_ops::extended_index_size);

  const elf_class_ops ops = elf_class(file);
  string_index_table names = _oxl_elf_stringtab_init();
  names.reserve_texts(file.out_symbols.size() + 1);
  const symbol_span symbols = file.out_symbols;
  for (size_t at = 0; at < symbols.size(); ++at) {
    symbol_record& symbol = *symbols[at];
    // Entry 0 is the null symbol.
    symbol.udata = at + 1;
    // A symbol without a usable section ends the whole build. `index_for_section` has already
    // reported it and set the error.
    elf_sym_record entry = convert_symbol(file, symbol);
    if (entry.st_shndx == SHN_BAD)
      return std::nullopt;
    entry.st_name = has_stored_name(symbol) ? names.add(symbol.name) : 0;
    ops.swap_symbol_out(entry, table_entry(elf.symtab_hdr, at + 1),
                        table_entry(elf.symtab_shndx_hdr, at + 1));
  }

  elf.strtab_hdr.sh_type = SHT_STRTAB;
  // Only the size goes into the header; the names themselves are handed to the caller in the
  // returned table.
  elf.strtab_hdr.sh_size = names.size();
  elf.strtab_hdr.sh_addralign = 1;
  return names;
}

std::optional<uint32_t> _oxl_elf_symbol_from_oxl_symbol(const object_file& file,
                                                        symbol_record& symbol) {
  // A section may have several symbols, of which the table holds one.
  if (symbol.udata == 0 && symbol.has(SYMBOL_SECTION) && symbol.section) {
    // Before the table is built this list has no entry for the section, and the lookup ends in the
    // report below.
    const symbol_vector& chosen = elf_data(file).output.section_symbols;
    const section_record* section = own_section(file, *symbol.section);
    // The signed index is compared by value, so a negative one fails the upper bound's partner
    // check below only if the list holds nothing for it.
    if (section && std::cmp_less(section->index, chosen.size()) && chosen[section->index])
      symbol.udata = chosen[section->index]->udata;
  }
  // 0 can mean "no index" because entry 0 belongs to the null symbol. An index found through the
  // section is stored in the symbol, so the next call ends here at once.
  if (symbol.udata != 0)
    return symbol.udata;
  oxl_report("%B: symbol `%s' required but not present", file, symbol.name);
  return oxl_fail(library_error::no_symbols, std::nullopt);
}

}  // namespace marlkit
