#include "objfile/link/generic_target.h"

#include "objfile/archive/archive.h"
#include "objfile/link/generic_final_link.h"
#include "objfile/link/generic_symbols.h"
#include "objfile/link/link_once.h"
#include "objfile/link/relocated_contents.h"
#include "objfile/link/symbol_resolution.h"

namespace marlkit {

bool generic_target::make_archive(object_file& file) const {
  return _oxl_generic_mkarchive(file);
}

bool generic_target::write_archive(object_file& file) const {
  return _oxl_write_archive_contents(file);
}

link_hash_table* generic_target::link_hash_table_create(object_file& output) const {
  return output.arena.make<link_hash_table>();
}

bool generic_target::link_add_symbols(object_file& input, link_info_record& link) const {
  return _oxl_generic_link_add_symbols(input, link);
}

void generic_target::link_just_syms(section_record& section, link_info_record&) const {
  section.output_section = &absolute_section();
  section.output_offset = section.vma;
  section.info_kind = section_info_kind::just_symbols;
}

void generic_target::section_already_linked(section_record& section, link_info_record& link) const {
  _oxl_generic_section_already_linked(section, link);
}

bool generic_target::define_common_symbol(object_file&, link_info_record&,
                                          link_hash_entry& entry) const {
  oxl_generic_define_common_symbol(entry);
  return true;
}

bool generic_target::discard_group(section_record&) const {
  return true;
}

bool generic_target::gc_sections(object_file&, link_info_record&) const {
  return true;
}

bool generic_target::merge_sections(object_file&, link_info_record&) const {
  return true;
}

std::optional<bool> generic_target::relax_section(section_record&, link_info_record& link) const {
  if (link.relocatable)
    link.callbacks->einfo("%P%F: --relax and -r may not be used together\n", {});
  return false;
}

bool generic_target::get_relocated_section_contents(link_info_record& link, section_record& section,
                                                    mutable_byte_span buffer,
                                                    symbol_span symbols) const {
  return oxl_generic_get_relocated_section_contents(link, section, buffer, symbols);
}

bool generic_target::final_link(object_file& output, link_info_record& link) const {
  return _oxl_generic_final_link(output, link);
}

}  // namespace marlkit
