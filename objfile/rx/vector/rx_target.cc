/*
 * Connects the generic ELF code to the RX operations. The hooks answer questions about the
 * machine, such as relocation types and program headers, while the target vectors handle whole
 * files, sections and links, mostly by passing the call on to an RX or generic ELF function.
 * Section contents and relocated contents first choose between an RX path and the inherited one.
 * The vectors that are given the same hooks share one piece of state, the treatment of mismatched
 * header flags, which has to be set before inputs are merged to affect them.
 */
#include "objfile/rx/vector/rx_target.h"

#include <tuple>

#include "objfile/core/target_choice.h"
#include "objfile/elf/link/add_symbols.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/rx/link/relaxation.h"
#include "objfile/rx/link/relocate.h"
#include "objfile/rx/program_headers.h"
#include "objfile/rx/relocation_table.h"
#include "objfile/rx/word_swapping.h"

namespace marlkit {
namespace {

constexpr uint64_t rx_page_size = 0x1000;

}  // namespace

// One page size serves as maximum, minimum and common size, so segment layout does not depend on
// which of them the generic code asks for.
rx_target_hooks::rx_target_hooks()
    : elf_target_hooks({.arch = architecture::rx,
                        .machine = EM_RX,
                        .max_page_size = rx_page_size,
                        .min_page_size = rx_page_size,
                        .common_page_size = rx_page_size,
                        .can_gc_sections = true}) {}

const reloc_kind* rx_target_hooks::rela_to_howto(const elf_rela_record& reloc) const {
  // Takes the address of a table row, so the result is never null, even for a number that has no
  // meaning.
  return &rx_reloc_kind(reloc.type());
}

bool rx_target_hooks::knows_reloc_type(uint32_t type) const {
  // Tests the upper bound only: 150 passes and 151 does not, while a number in a gap, such as 20,
  // passes and has a row without a name.
  return type < rx_reloc_type_count;
}

bool rx_target_hooks::accept_object(object_file& file) const {
  // The machine variant comes from the file's header flags, so these must have been read before
  // this call.
  return oxl_default_set_arch_mach(file, architecture::rx, rx_machine_from_flags(file));
}

void rx_target_hooks::restore_program_headers(std::span<elf_phdr_record> segments,
                                              std::span<const elf_shdr_record> sections) const {
  rx_restore_program_headers(segments, sections);
}

void rx_target_hooks::modify_program_headers(std::span<elf_phdr_record> segments) const {
  elf32_rx_modify_program_headers(segments);
}

rx_target::rx_target(std::string_view target, byte_order order, rx_target_hooks& back_end,
                     const target_vector* other_order)
    : elf_target({.name = target, .order = order, .symbol_leading_char = '_'}, back_end,
                 other_order) {}

bool rx_target::get_section_contents(object_file& file, section_record& section,
                                     mutable_byte_span buffer, uint64_t offset) const {
  // The choice is made on each call, because it depends on the file's kind and byte order and on
  // whether the section is code.
  return rx_stores_reversed_words(file, section)
             ? rx_get_reversed_contents(file, section, buffer, offset)
             : elf_target::get_section_contents(file, section, buffer, offset);
}

bool rx_target::set_section_contents(object_file& file, section_record& section, byte_span data,
                                     uint64_t offset) const {
  // Uses the same test as reading, so that bytes written through this vector are read back in the
  // same order.
  return rx_stores_reversed_words(file, section)
             ? rx_set_reversed_contents(file, section, data, offset)
             : elf_target::set_section_contents(file, section, data, offset);
}

bool rx_target::merge_private_oxl_data(object_file& input, object_file& output) const {
  // The cast relies on the constructor, which accepts nothing but rx_target_hooks.
  return rx_elf_merge_private_oxl_data(input, output,
                                       static_cast<rx_target_hooks&>(hooks).on_flag_mismatch);
}

bool rx_target::set_private_flags(object_file& file, uint32_t flags) const {
  rx_elf_set_private_flags(file, flags);
  return true;
}

// The flags are shown even when the tables before them could not be read.
bool rx_target::print_private_oxl_data(object_file& file, std::string& out) const {
  // The result is dropped on purpose; std::ignore satisfies a [[nodiscard]] return type.
  std::ignore = elf_target::print_private_oxl_data(file, out);
  rx_print_header_flags(file, out);
  return true;
}

const reloc_kind* rx_target::reloc_type_lookup(const object_file&, reloc_code code) const {
  return rx_reloc_type_lookup(code);
}

const reloc_kind* rx_target::reloc_name_lookup(std::string_view kind_name) const {
  return rx_reloc_name_lookup(kind_name);
}

link_hash_table* rx_target::link_hash_table_create(object_file& output) const {
  return _oxl_elf_link_hash_table_create(output);
}

bool rx_target::link_add_symbols(object_file& input, link_info_record& link) const {
  return oxl_elf_link_add_symbols(input, link);
}

void rx_target::copy_link_hash_symbol_type(link_hash_entry& to, const link_hash_entry& from) const {
  _oxl_elf_copy_link_hash_symbol_type(to, from);
}

std::optional<bool> rx_target::relax_section(section_record& section,
                                             link_info_record& link) const {
  return elf32_rx_relax_section(section, link);
}

// The generic engine can carry RX relocations over to another file, but not apply them.
bool rx_target::get_relocated_section_contents(link_info_record& link, section_record& section,
                                               mutable_byte_span buffer,
                                               symbol_span symbols) const {
  // A relocatable link keeps its relocations for a later link, so the generic path is enough
  // there.
  return link.relocatable
             ? elf_target::get_relocated_section_contents(link, section, buffer, symbols)
             : rx_get_relocated_section_contents(link, section, buffer, symbols);
}

bool rx_target::final_link(object_file& output, link_info_record& link) const {
  return rx_final_link(output, link);
}

void oxl_elf32_rx_set_target_flags(bool no_warn_mismatch) {
  for (const target_vector* target : oxl_registered_targets()) {
    elf_target_hooks* hooks = elf_hooks_of(target);
    // The null test comes first because a registered target need not be an ELF one. The machine
    // number then justifies the cast below: hooks with EM_RX have to be rx_target_hooks.
    if (hooks && hooks->machine == EM_RX) {
      // Vectors with common hooks set the same field again, which is harmless as the value is the
      // same. True gives combine, false restores refuse.
      static_cast<rx_target_hooks*>(hooks)->on_flag_mismatch =
          no_warn_mismatch ? flag_mismatch::combine : flag_mismatch::refuse;
    }
  }
}

}  // namespace marlkit
