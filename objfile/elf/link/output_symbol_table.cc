/*
 * Encodes symbols into a byte buffer as they are added, and writes the buffer with its strings at
 * the end. The null and section symbols must be added first, then the other locals, then
 * `start_globals` called, and then the globals added, because an index is simply the number of
 * symbols before it. `place` is separate from adding: the caller uses it to make a value final
 * before the symbol is encoded. The three sections are written one after another from the output's
 * next file position.
 */
#include "objfile/elf/link/output_symbol_table.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/write/file_positions.h"

namespace marlkit {
namespace {

// Returns the start of the new bytes: growing 48 bytes by 24 gives a pointer to byte 48. It holds
// only until the same vector grows again.
uint8_t* grow(byte_vector& bytes, size_t count) {
  bytes.resize(bytes.size() + count);
  return bytes.data() + bytes.size() - count;
}

void describe_table(elf_shdr_record& header, uint32_t type, uint64_t entry_size,
                    uint64_t alignment) {
  header.sh_type = type;
  header.sh_entsize = entry_size;
  header.sh_addralign = alignment;
}

}  // namespace

output_symbol_table::output_symbol_table(object_file& output, const link_info_record& info)
    : output_(output), info_(info), ops_(elf_class(output)) {
  // Room that is not used costs nothing, whereas growing copies.
  uint64_t symbol_bytes = 0;
  uint64_t name_bytes = 0;
  for (object_file* input : info.input_files) {
    if (has_elf_data(*input)) {
      const uint64_t file_size = oxl_get_size(*input);
      // The size is the input's own claim, so the file's size caps what is reserved for it.
      symbol_bytes += std::min(elf_data(*input).symtab_hdr.sh_size, file_size);
      name_bytes += std::min(elf_data(*input).strtab_hdr.sh_size, file_size);
    }
  }
  symbols_.reserve(symbol_bytes);
  names_.reserve(name_bytes);
  names_.add("");
}

uint32_t output_symbol_table::add(std::string_view name, const elf_sym_record& symbol) {
  return append(symbol, names_.add(name));
}

uint32_t output_symbol_table::add_entry(const link_hash_entry& entry,
                                        const elf_sym_record& symbol) {
  return append(symbol, names_.add_last_use(entry.name));
}

uint32_t output_symbol_table::append(elf_sym_record symbol, uint64_t name_offset) {
  symbol.st_name = name_offset;
  // When the output has an extended index section, each symbol gets an entry there, so that both
  // tables can be read with the same index.
  uint8_t* extended_index = elf_data(output_).symtab_shndx_section != 0
                                ? grow(extended_indexes_, elf_class_ops::extended_index_size)
                                : nullptr;
  ops_.swap_symbol_out(symbol, grow(symbols_, elf_class_ops::sym_size), extended_index);
  return count_++;
}

void output_symbol_table::add_section_symbols() {
  add({}, {});
  // Section 0 is the null section. An index without a section gets no symbol, so the two
  // numberings can differ: if 3 is skipped, section 4 has symbol 3.
  for (uint32_t index = 1; index < elf_data(output_).section_count(); ++index) {
    if (section_record* section = oxl_section_from_elf_index(output_, index)) {
      section->target_index = add({}, {.st_value = info_.relocatable ? 0 : section->vma,
                                       .st_info = elf_symbol_info(STB_LOCAL, STT_SECTION),
                                       .st_shndx = index});
    }
  }
}

// A value of 0x10 in an input at output offset 0x200 becomes 0x210 in relocatable output.
// Otherwise the address of the output section is added: at 0x401000 the result is 0x401210.
bool output_symbol_table::place(elf_sym_record& symbol, const section_record& section) const {
  symbol.st_shndx =
      section.output_section ? _oxl_elf_section_from_oxl_section(*section.output_section) : SHN_BAD;
  // Returns before the value is touched; `st_shndx` has been overwritten by then.
  if (symbol.st_shndx == SHN_BAD)
    return oxl_fail(library_error::nonrepresentable_section);

  symbol.st_value += section.output_offset;
  if (info_.relocatable)
    return true;
  symbol.st_value += section.output_section->vma;
  const section_record* tls_section = elf_hash_table(info_)->tls_section;
  // The value of a thread-local symbol is its offset in the TLS segment, not an address.
  if (symbol.type() == STT_TLS && tls_section)
    symbol.st_value -= tls_section->vma;
  return true;
}

bool output_symbol_table::write() {
  elf_file_record& data = elf_data(output_);
  if (data.symtab_section == 0)
    return true;
  output_.symbol_count = count_;

  constexpr uint64_t index_size = elf_class_ops::extended_index_size;
  describe_table(data.symtab_hdr, SHT_SYMTAB, elf_class_ops::sym_size, elf_class_ops::file_align);
  describe_table(data.symtab_shndx_hdr, SHT_SYMTAB_SHNDX, index_size, index_size);
  describe_table(data.strtab_hdr, SHT_STRTAB, 0, 1);
  // For a symbol table, `sh_info` is the index of the first symbol that is not local.
  data.symtab_hdr.sh_info = first_global_;

  return write_section(data.symtab_hdr, symbols_) &&
         (extended_indexes_.empty() || write_section(data.symtab_shndx_hdr, extended_indexes_)) &&
         write_section(data.strtab_hdr, names_.bytes());
}

// The size must be set before the position is assigned, and the position moves on for the next
// section, so the order of the calls is the order in the file.
bool output_symbol_table::write_section(elf_shdr_record& header, byte_span bytes) {
  int64_t& next_position = elf_data(output_).output.next_file_position;
  header.sh_size = bytes.size();
  next_position = _oxl_elf_assign_file_position_for_section(header, next_position);
  return oxl_write_at(output_, header.sh_offset, bytes);
}

}  // namespace marlkit
