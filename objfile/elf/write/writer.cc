/*
 * Writes an ELF file in two stages and can feed its contents to a digest. Section bytes go
 * straight to the offsets in the section headers, so each entry point that writes makes sure of
 * the layout first. The final stage adds the relocations, the contents still held in memory, the
 * section header table and the file header. The digest goes over the same records but works on
 * copies wherever it clears an offset.
 */
#include "objfile/elf/write/writer.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/write/file_positions.h"
#include "objfile/elf/write/preparation.h"
#include "objfile/elf/write/relocations.h"

namespace marlkit {
namespace {

constexpr size_t digest_block_size = size_t{1} << 16;

// Bounded by both sizes, so neither spare bytes in memory nor bytes beyond the buffer are taken.
byte_span held_contents(const elf_shdr_record& header) {
  return header.contents.first(std::min<uint64_t>(header.sh_size, header.contents.size()));
}

// Counts too large for the file header go into section header 0.
void store_extended_counts(const elf_ehdr_record& header, elf_shdr_record& first) {
  // The field in the file header has 16 bits and PN_XNUM is 0xffff, so a count of 70000 program
  // headers is kept in `sh_info` here.
  if (header.e_phnum >= PN_XNUM)
    first.sh_info = header.e_phnum;
  if (header.e_shnum >= stored_shn_loreserve)
    first.sh_size = header.e_shnum;
  if (header.e_shstrndx >= stored_shn_loreserve)
    first.sh_link = header.e_shstrndx;
}

// One walk over the headers writes the contents held in memory and stores each header.
bool write_contents_and_headers(object_file& file) {
  elf_file_record& elf = elf_data(file);
  const elf_class_ops ops = elf_class(file);
  // Has to come before the loop, which stores header 0 along with the others.
  if (!elf.section_headers.empty())
    store_extended_counts(elf.file_header, *elf.section_headers.front());
  const std::span<elf_shdr_record* const> headers = elf.section_headers;
  byte_vector table(headers.size() * elf_class_ops::shdr_size);
  for (size_t i = 0; i < headers.size(); ++i) {
    const elf_shdr_record& header = *headers[i];
    // A header without contents in memory is only stored in the table; nothing is written at its
    // offset here.
    if (!header.contents.empty() && !oxl_write_at(file, header.sh_offset, held_contents(header)))
      return false;
    ops.swap_shdr_out(header, &table[i * elf_class_ops::shdr_size]);
  }
  // The section names are held by their builder and not as header contents, so the loop has not
  // written them.
  const std::optional<elf_strtab_builder>& names = elf.output.shstrtab_builder;
  if (names && !oxl_write_at(file, elf.shstrtab_hdr.sh_offset, names->contents()))
    return false;
  std::array<uint8_t, elf_class_ops::ehdr_size> file_header{};
  ops.swap_ehdr_out(elf.file_header, file_header.data());
  // The file header goes last, and only if the table it points to has been written.
  return oxl_write_at(file, elf.file_header.e_shoff, table) && oxl_write_at(file, 0, file_header);
}

// Bytes that have not been written yet count as zeros.
bool digest_stored_contents(object_file& file, const elf_shdr_record& header,
                            const std::function<void(byte_span)>& process) {
  byte_vector block;
  // Reads in blocks to bound the memory used: 150000 bytes are fed as 65536, 65536 and 18928.
  for (uint64_t done = 0; done < header.sh_size; done += block.size()) {
    // The block is cleared before each read, so whatever a read beyond the end of the file leaves
    // untouched is digested as zeros. Other read errors end the digest.
    block.assign(std::min<uint64_t>(header.sh_size - done, digest_block_size), 0);
    if (!oxl_read_at(file, header.sh_offset + done, block) &&
        oxl_get_error() != library_error::file_truncated)
      return false;
    process(block);
  }
  return true;
}

}  // namespace

bool _oxl_elf_set_section_contents(object_file& file, section_record& section, byte_span data,
                                   uint64_t offset) {
  // `sh_offset` can be used only once the layout has been computed.
  if (!_oxl_elf_compute_section_file_positions(file, nullptr))
    return false;
  // Such a section has no room in the file; its offset is that of whatever comes next.
  const elf_shdr_record& header = *elf_data(section).this_hdr;
  if (header.sh_type == SHT_NOBITS)
    return true;
  return oxl_write_at(file, header.sh_offset + offset, data);
}

// The order matters: relocation sections get their offsets after the relocations have been
// produced, and the headers that record these offsets are stored after that. A failure at any step
// skips the remaining ones, `after_write` included.
bool _oxl_elf_write_object_contents(object_file& file) {
  if (!_oxl_elf_compute_section_file_positions(file, nullptr))
    return false;
  if (!oxl_elf32_write_relocs(file))
    return false;
  _oxl_elf_assign_file_positions_for_relocs(file);
  if (!positions_fit_format(file) || !write_contents_and_headers(file))
    return false;
  const auto& after_write = elf_data(file).output.after_write;
  return !after_write || after_write(file);
}

bool oxl_elf32_checksum_contents(object_file& file, const std::function<void(byte_span)>& process) {
  const elf_file_record& elf = elf_data(file);
  const elf_class_ops ops = elf_class(file);
  // Sized for the file header, the largest of the three kinds of record, and reused for the
  // others, of which only the leading bytes are passed on.
  std::array<uint8_t, elf_class_ops::ehdr_size> stored{};

  // A copy, so that the offsets the file really uses stay in its record.
  elf_ehdr_record file_header = elf.file_header;
  file_header.e_phoff = 0;
  file_header.e_shoff = 0;
  ops.swap_ehdr_out(file_header, stored.data());
  process(stored);

  for (const elf_phdr_record& segment : std::span(elf.program_headers).first(file_header.e_phnum)) {
    ops.swap_phdr_out(segment, stored.data());
    process(std::span(stored).first(elf_class_ops::phdr_size));
  }

  for (const elf_shdr_record* header : elf.section_headers) {
    elf_shdr_record unplaced = *header;
    unplaced.sh_offset = 0;
    ops.swap_shdr_out(unplaced, stored.data());
    process(std::span(stored).first(elf_class_ops::shdr_size));
    // These have no bytes in the file, so just their header counts.
    if (header->sh_type == SHT_NULL || header->sh_type == SHT_NOBITS)
      continue;
    // Memory is preferred to the file, so contents that have not been written yet are still
    // digested correctly.
    if (!header->contents.empty())
      process(held_contents(*header));
    else if (!digest_stored_contents(file, *header, process))
      return false;
  }
  return true;
}

}  // namespace marlkit
