/*
 * Rebuilds a file from a running image: it reads the file header and program headers from memory,
 * works out size and load base from the loadable segments, copies their pages to their file
 * offsets, and wraps the bytes in an in-memory file. The loadable segments drive all later steps,
 * so at least one is required. The result still has to go through recognition.
 */
#include "objfile/elf/read/remote_memory.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/read/recognition.h"

namespace marlkit {
namespace {

// An alignment of 0 counts as 1, which avoids dividing by zero. With 0x1000, the value 0x1234
// gives 0x1000.
uint64_t page_start(uint64_t value, const elf_phdr_record& segment) {
  return value - value % std::max<uint64_t>(segment.p_align, 1);
}

// Offset 0x1000 with 0x234 file bytes ends at 0x2000 when the alignment is 0x1000.
uint64_t page_rounded_end(const elf_phdr_record& segment) {
  const uint64_t slack = std::max<uint64_t>(segment.p_align, 1) - 1;
  return page_start(segment.p_offset + segment.p_filesz + slack, segment);
}

uint64_t section_table_end(const elf_ehdr_record& header) {
  // One factor is widened first, so the product is not computed in a narrower type.
  return header.e_shoff + uint64_t{header.e_shnum} * header.e_shentsize;
}

// The file ends with its last segment, unless the rest of that page holds the section headers.
uint64_t image_size(const elf_ehdr_record& header, std::span<const elf_phdr_record> loads) {
  uint64_t mapped_end = 0;
  for (const elf_phdr_record& segment : loads)
    mapped_end = std::max(mapped_end, page_rounded_end(segment));
  // Requires at least one segment. If the last one ends at 0x2234 and the mapped pages at 0x3000,
  // section headers ending at 0x2800 make the size 0x2800; if they end at 0x3400 it stays 0x2234.
  uint64_t size = loads.back().p_offset + loads.back().p_filesz;
  if (section_table_end(header) <= mapped_end)
    size = std::max(size, section_table_end(header));
  // Leaves room for the file header, which is written back into the image at the end.
  return std::max<uint64_t>(size, elf_class_ops::ehdr_size);
}

// The segment whose first page is at file offset 0 holds the file header. If that page has address
// 0x8000 and the header was found at 0x48000, the base is 0x40000. Without such a segment the
// header's own address is used.
uint64_t find_load_base(uint64_t header_address, std::span<const elf_phdr_record> loads) {
  for (const elf_phdr_record& segment : loads) {
    if (page_start(segment.p_offset, segment) == 0)
      return header_address - page_start(segment.p_vaddr, segment);
  }
  return header_address;
}

std::optional<std::vector<elf_phdr_record>> read_loadable_segments(
    const elf_class_ops& ops, const elf_ehdr_record& header, uint64_t header_address,
    const memory_reader& read_memory) {
  // The program headers are expected at the same distance from the file header as in the file.
  // Only the loadable ones are kept, in table order.
  byte_vector table(header.e_phnum * elf_class_ops::phdr_size);
  if (!read_memory(header_address + header.e_phoff, table))
    return oxl_fail(library_error::system_call, std::nullopt);
  std::vector<elf_phdr_record> loads;
  for (size_t offset = 0; offset < table.size(); offset += elf_class_ops::phdr_size) {
    if (const elf_phdr_record segment = ops.swap_phdr_in(&table[offset]); segment.p_type == PT_LOAD)
      loads.push_back(segment);
  }
  if (loads.empty())
    return oxl_fail(library_error::wrong_format, std::nullopt);
  return loads;
}

}  // namespace

std::optional<remote_image> oxl_elf_oxl_from_remote_memory(const object_file& template_file,
                                                           uint64_t header_address,
                                                           const memory_reader& read_memory) {
  std::array<uint8_t, elf_class_ops::ehdr_size> stored{};
  if (!read_memory(header_address, stored))
    return oxl_fail(library_error::system_call, std::nullopt);
  const elf_class_ops ops = elf_class(template_file);
  elf_ehdr_record header = ops.swap_ehdr_in(stored.data());
  if (!has_elf32_identity(header, ops.order) || header.e_ident[EI_VERSION] != EV_CURRENT ||
      header.e_phentsize != elf_class_ops::phdr_size || header.e_phnum == 0)
    return oxl_fail(library_error::wrong_format, std::nullopt);
  const auto loads = read_loadable_segments(ops, header, header_address, read_memory);
  if (!loads)
    return std::nullopt;

  const uint64_t load_base = find_load_base(header_address, *loads);
  byte_vector image(image_size(header, *loads));
  for (const elf_phdr_record& segment : *loads) {
    const uint64_t start = page_start(segment.p_offset, segment);
    // Whole pages are copied, but the end is cut to the image, so the unused tail of the last page
    // is left out. Segments that end up empty are not read.
    const uint64_t end = std::min<uint64_t>(page_rounded_end(segment), image.size());
    if (start < end && !read_memory(page_start(load_base + segment.p_vaddr, segment),
                                    std::span(image).subspan(start, end - start)))
      return oxl_fail(library_error::system_call, std::nullopt);
  }
  // The section headers were not in the copied memory. The header must stop naming them, or
  // recognition would look for them beyond the end of the image.
  if (section_table_end(header) > image.size()) {
    header.e_shoff = 0;
    header.e_shnum = 0;
    header.e_shstrndx = SHN_UNDEF;
  }
  // Written after the segments, as copying the first page would otherwise bring back the old
  // header.
  ops.swap_ehdr_out(header, image.data());

  auto file = std::make_unique<object_file>("<in-memory>", io_direction::read);
  file->target = template_file.target;
  file->file_flags = IN_MEMORY;
  // The file takes over the bytes, so it does not depend on the memory reader afterwards.
  file->io_ops = std::make_unique<memory_image>(std::move(image));
  return remote_image{std::move(file), load_base};
}

}  // namespace marlkit
