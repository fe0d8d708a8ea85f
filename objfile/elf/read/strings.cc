/*
 * Looks up strings by section index and offset, loading a string section when it is first needed
 * and keeping its bytes in the header for later lookups. Section names are such lookups too, in
 * the section that e_shstrndx names, so reporting a bad offset can lead back into the lookup.
 */
#include "objfile/elf/read/strings.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "support/byte_reader.h"

namespace marlkit {
namespace {

bool load_string_section(object_file& file, elf_shdr_record& header) {
  if (header.sh_size == 0)
    return false;
  const auto contents = oxl_read_into_arena(file, header.sh_offset, header.sh_size);
  if (!contents) {
    header.sh_size = 0;  // so that the read is not tried again
    return false;
  }
  header.contents = *contents;
  return true;
}

void report_bad_offset(object_file& file, uint32_t section_index, uint32_t offset) {
  const elf_file_record& elf = elf_data(file);
  const elf_shdr_record& header = *elf.section_headers[section_index];
  // Looking up the name table's own name would fail at this same offset and report it again
  // without end, so a fixed name stands in and stops the recursion.
  const bool is_own_name = section_index == elf.file_header.e_shstrndx && offset == header.sh_name;
  const std::string_view name =
      is_own_name ? ".shstrtab" : elf_section_name(file, header).value_or("(null)");
  oxl_report("%B: invalid string offset %u >= %lu for section `%s'", file, offset, header.sh_size,
             name);
}

}  // namespace

std::optional<std::string_view> oxl_elf_string_from_elf_section(object_file& file,
                                                                uint32_t section_index,
                                                                uint32_t offset) {
  // Comes before the index check, so offset 0 succeeds even with a section index that does not
  // exist.
  if (offset == 0)
    return "";
  elf_file_record& elf = elf_data(file);
  if (section_index >= elf.section_count())
    return std::nullopt;
  elf_shdr_record& header = *elf.section_headers[section_index];
  // Empty contents mean not loaded yet; a section of size 0 fails here each time without a read.
  if (header.contents.empty() && !load_string_section(file, header))
    return std::nullopt;
  if (offset >= header.contents.size()) {
    report_bad_offset(file, section_index, offset);
    return std::nullopt;
  }
  return string_at(header.contents, offset);
}

std::optional<std::string_view> elf_section_name(object_file& file, const elf_shdr_record& header) {
  return oxl_elf_string_from_elf_section(file, elf_data(file).file_header.e_shstrndx,
                                         header.sh_name);
}

}  // namespace marlkit
