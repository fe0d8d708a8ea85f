/*
 * Converts stored ELF symbols into internal records, and those into the library's symbols with
 * name, section, value, flags and version. Every reader goes through one helper that fetches a run
 * of entries, with their extended section indexes where there are any, and decodes them one by
 * one. A single entry that cannot be decoded fails the whole request. A small cache serves callers
 * that want one symbol at a time by index.
 */
#include "objfile/elf/read/symbols.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/read/strings.h"
#include "objfile/elf/read/versions.h"

namespace marlkit {
namespace {

// A run of stored symbols with their entries of the extended index table.
class stored_symbols {
 public:
  explicit stored_symbols(object_file& file) : file_(file), ops_(elf_class(file)) {}

  bool read(const elf_shdr_record& symtab, size_t count, size_t first) {
    // Must be set before the reads, since read_entries takes its file offset from it. With 16-byte
    // entries, first 5 and count 2 read 32 bytes from 80 bytes into the table.
    first_ = first;
    auto symbols = read_entries(symtab, count, elf_class_ops::sym_size);
    // An empty vector means that there is no index table, while an empty optional means that a
    // read failed. Both tables are read from the same first entry, so that entry i of one belongs
    // to entry i of the other.
    auto indexes = symbols && has_extended_indexes(symtab)
                       ? read_entries(elf_data(file_).symtab_shndx_hdr, count,
                                      elf_class_ops::extended_index_size)
                       : byte_vector{};
    if (!symbols || !indexes)
      return false;
    symbols_ = std::move(*symbols);
    indexes_ = std::move(*indexes);
    return true;
  }

  // Here i counts from the first symbol read, not from the start of the table, and must be below
  // the count given to read. The report adds first_ to give the number in the table.
  std::optional<elf_sym_record> at(size_t i) const {
    const uint8_t* index =
        indexes_.empty() ? nullptr : &indexes_[i * elf_class_ops::extended_index_size];
    const auto symbol = ops_.swap_symbol_in(&symbols_[i * elf_class_ops::sym_size], index);
    if (symbol)
      return symbol;
    oxl_report("%B symbol number %lu references nonexistent SHT_SYMTAB_SHNDX section", file_,
               first_ + i);
    return oxl_fail(library_error::bad_value, std::nullopt);
  }

 private:
  // Of the two symbol tables only the ordinary one may have extended section indexes.
  bool has_extended_indexes(const elf_shdr_record& symtab) const {
    const elf_file_record& elf = elf_data(file_);
    // Compares addresses, not contents: a caller that passes a copy of the header gets no extended
    // indexes.
    return &symtab == &elf.symtab_hdr && elf.symtab_shndx_hdr.sh_size != 0;
  }

  std::optional<byte_vector> read_entries(const elf_shdr_record& table, size_t count,
                                          size_t size) const {
    return oxl_read_block(file_, table.sh_offset + first_ * size, count * size);
  }

  object_file& file_;
  elf_class_ops ops_;
  size_t first_ = 0;
  byte_vector symbols_;
  byte_vector indexes_;
};

section_record* section_of(const object_file& file, uint32_t index) {
  if (index == SHN_UNDEF)
    return &undefined_section();
  if (index == SHN_COMMON)
    return &common_section();
  section_record* section = oxl_section_from_elf_index(file, index);
  // An index with no section behind it counts as absolute, so the result is never null and
  // fill_symbol can read its vma unchecked.
  return section ? section : &absolute_section();
}

uint32_t type_flags(const elf_sym_record& symbol) {
  switch (symbol.type()) {
    case STT_OBJECT:
    case STT_COMMON: return SYMBOL_OBJECT;
    case STT_FUNC: return SYMBOL_FUNCTION;
    case STT_SECTION: return SYMBOL_SECTION | SYMBOL_DEBUGGING;
    case STT_FILE: return SYMBOL_FILE | SYMBOL_DEBUGGING;
    case STT_TLS: return SYMBOL_THREAD_LOCAL;
    case STT_RELC: return SYMBOL_RELC;
    case STT_SRELC: return SYMBOL_SRELC;
    case STT_GNU_IFUNC: return SYMBOL_IFUNC;
    default: return 0;
  }
}

void fill_symbol(elf_symbol_record& symbol, object_file& file, const elf_shdr_record& symtab,
                 const elf_sym_record& stored) {
  symbol.internal = stored;
  symbol.owner = &file;
  symbol.name = oxl_elf_sym_name(file, symtab, stored);
  symbol.section = section_of(file, stored.st_shndx);
  // For a common symbol ELF keeps the alignment in st_value, so the size serves as the value here;
  // the stored st_value remains in internal.
  symbol.value = stored.st_shndx == SHN_COMMON ? stored.st_size : stored.st_value;
  // Linked files store addresses, but the library's values are relative to the section: 0x401020
  // in a section at 0x401000 becomes 0x20.
  if (is_linked_file(file))
    symbol.value -= symbol.section->vma;
  symbol.flags = elf_binding_flags(stored) | type_flags(stored);
}

// The version words of the dynamic symbols; empty when there are none to use.
std::optional<byte_vector> read_version_words(object_file& file, size_t symbol_count) {
  const elf_file_record& elf = elf_data(file);
  if (elf.dynversym_section == 0)
    return byte_vector{};
  const elf_shdr_record& header = elf.dynversym_hdr;
  const uint64_t version_count = header.sh_size / elf_class_ops::versym_size;
  // Words are later picked by symbol index, so the counts must agree to keep that in bounds. A
  // mismatch is reported and costs only the versions; the symbols still load.
  if (version_count != symbol_count) {
    oxl_report("%s: version count (%ld) does not match symbol count (%ld)", file.file_name,
               version_count, symbol_count);
    return byte_vector{};
  }
  return oxl_read_block(file, header.sh_offset, header.sh_size);
}

}  // namespace

symbol_flags elf_binding_flags(const elf_sym_record& symbol) {
  const bool is_defined = symbol.st_shndx != SHN_UNDEF && symbol.st_shndx != SHN_COMMON;
  switch (symbol.binding()) {
    case STB_LOCAL: return SYMBOL_LOCAL;
    // An undefined or common symbol gets no global flag, as its section already tells what it is.
    // Weak symbols keep their flag either way.
    case STB_GLOBAL: return is_defined ? SYMBOL_GLOBAL : 0;
    case STB_WEAK: return SYMBOL_WEAK;
    case STB_GNU_UNIQUE: return SYMBOL_UNIQUE;
    default: return 0;
  }
}

std::optional<std::vector<elf_sym_record>> oxl_elf_get_elf_syms(object_file& file,
                                                                const elf_shdr_record& symtab,
                                                                size_t count, size_t first) {
  if (!has_elf_data(file))
    _oxl_abort();
  std::vector<elf_sym_record> symbols;
  // Asking for nothing gives an empty vector, which callers can tell from the empty optional of a
  // failure.
  if (count == 0)
    return symbols;
  stored_symbols stored(file);
  if (!stored.read(symtab, count, first))
    return std::nullopt;
  symbols.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::optional<elf_sym_record> symbol = stored.at(i);
    if (!symbol)
      return std::nullopt;
    symbols.push_back(*symbol);
  }
  return symbols;
}

std::string_view oxl_elf_sym_name(object_file& file, const elf_shdr_record& symtab,
                                  const elf_sym_record& symbol, const section_record* section) {
  const elf_file_record& elf = elf_data(file);
  // Section symbols usually have no name of their own and borrow that of their section header. The
  // bounds check keeps reserved or bad indexes from reaching past the header table.
  const bool takes_header_name =
      symbol.st_name == 0 && symbol.type() == STT_SECTION && symbol.st_shndx < elf.section_count();
  const std::optional<std::string_view> name =
      takes_header_name ? elf_section_name(file, *elf.section_headers[symbol.st_shndx])
                        : oxl_elf_string_from_elf_section(file, symtab.sh_link, symbol.st_name);
  // A failed lookup yields a placeholder, so one bad name does not stop a symbol table from
  // loading.
  if (!name)
    return "(null)";
  return name->empty() && section ? section->name : *name;
}

std::optional<symbol_vector> oxl_elf32_slurp_symbol_table(object_file& file,
                                                          symbol_table_kind table) {
  const bool is_dynamic = table == symbol_table_kind::dynamic;
  if (is_dynamic && !ensure_version_tables(file))
    return std::nullopt;
  const elf_file_record& elf = elf_data(file);
  const elf_shdr_record& symtab = is_dynamic ? elf.dynsymtab_hdr : elf.symtab_hdr;
  const size_t count = symtab.sh_size / elf_class_ops::sym_size;
  symbol_vector symbols;
  // Also keeps count - 1 below from wrapping round.
  if (count == 0)
    return symbols;

  stored_symbols stored(file);
  if (!stored.read(symtab, count, 0))
    return std::nullopt;
  const auto versions = is_dynamic ? read_version_words(file, count) : byte_vector{};
  if (!versions)
    return std::nullopt;

  symbols.reserve(count - 1);
  const byte_order order = file.header_order();
  // Entry 0 of an ELF symbol table is a null symbol and is left out, so a table of 10 entries
  // gives 9 records. They live in the file's arena, and the returned vector only points to them.
  for (elf_symbol_record& symbol : file.arena.make_array<elf_symbol_record>(count - 1)) {
    // The first pass has no symbols yet and so reads entry 1. The version words include one for
    // entry 0, so the same index fits both tables.
    const size_t index = symbols.size() + 1;
    const std::optional<elf_sym_record> entry = stored.at(index);
    if (!entry)
      return std::nullopt;
    fill_symbol(symbol, file, symtab, *entry);
    if (is_dynamic)
      symbol.flags |= SYMBOL_DYNAMIC;
    if (!versions->empty())
      symbol.version =
          _oxl_elf_swap_versym_in(&(*versions)[index * elf_class_ops::versym_size], order);
    symbols.push_back(&symbol);
  }
  return symbols;
}

// Each index has one slot it can use: with 32 slots, say, 5 and 37 would share slot 5 and displace
// each other. The returned pointer therefore holds good only until another index takes the slot or
// a different file is asked for.
const elf_sym_record* elf_symbol_cache::oxl_sym_from_r_symndx(object_file& file, uint32_t index) {
  // Indexes mean nothing across files, so a change of file empties every slot.
  if (file_ != &file) {
    file_ = &file;
    slots_ = {};
  }
  slot& cached = slots_[index % slots_.size()];
  if (cached.index != index) {
    const auto symbols = oxl_elf_get_elf_syms(file, elf_data(file).symtab_hdr, 1, index);
    // The slot is written only after a successful read, so a failure leaves its earlier symbol
    // usable.
    if (!symbols)
      return nullptr;
    cached = {index, symbols->front()};
  }
  return &cached.symbol;
}

}  // namespace marlkit
