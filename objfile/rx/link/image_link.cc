/*
 * Carries out a link to an image format and, where the code must be reversed, puts a pass around
 * the ELF link. Stored code sections get buffers before that link runs, and once it has succeeded
 * each buffer is reversed word by word and written to the output. A non-empty buffer is what marks
 * a section for the second loop.
 */
#include "objfile/rx/link/image_link.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/rx/word_swapping.h"

namespace marlkit {
namespace {

bool is_rx_object(const object_file* file) {
  return file->is_elf() && file->arch->arch == architecture::rx;
}

bool is_stored_code(const section_record& section) {
  return section.has_all(CODE | CONTENTS) && !section.has(NEVER_LOAD);
}

bool write_reversed(object_file& output, section_record& section) {
  // Reversal swaps bytes within whole words, so with words of four bytes a section of 6 would
  // leave two without partners. Such a section fails the link.
  if (section.vma % rx_code_word_size != 0 || section.size % rx_code_word_size != 0)
    return oxl_fail(library_error::nonrepresentable_section);
  rx_reverse_words(section.contents);
  return oxl_set_section_contents(output, section, section.contents);
}

}  // namespace

bool rx_link_reverses_code(const link_info_record& link) {
  return link.data_order == byte_order::big && elf_hash_table(link) &&
         (link.output_file->is_elf() || std::ranges::any_of(link.input_files, is_rx_object));
}

bool rx_final_link_to_image(object_file& output, link_info_record& link,
                            elf_link_backend& backend) {
  if (!rx_link_reverses_code(link))
    return elf_final_link_to_image(output, link, backend);

  // Several inputs may share a word, so each section is put together in memory first.
  for (section_record& section : output.sections) {
    if (is_stored_code(section))
      section.contents = output.arena.make_array<uint8_t>(section.size);
  }
  if (!elf_final_link_to_image(output, link, backend))
    return false;
  for (section_record& section : output.sections) {
    if (!section.contents.empty() && !write_reversed(output, section))
      return false;
  }
  return true;
}

}  // namespace marlkit
