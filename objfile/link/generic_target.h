// A target that can take part in a link by format-neutral means, and that can be the target of an
// archive being written. The image and ELF vectors derive from it.
#pragma once

#include "objfile/core/target_vector.h"

namespace marlkit {

class generic_target : public target_vector {
 public:
  using target_vector::target_vector;

  bool make_archive(object_file& file) const override;
  bool write_archive(object_file& file) const override;

  link_hash_table* link_hash_table_create(object_file& output) const override;
  bool link_add_symbols(object_file& input, link_info_record& link) const override;
  // Makes the section absolute at its own address, so that its symbols keep their values.
  void link_just_syms(section_record& section, link_info_record& link) const override;
  void section_already_linked(section_record& section, link_info_record& link) const override;
  bool define_common_symbol(object_file& output, link_info_record& link,
                            link_hash_entry& entry) const override;

  // These succeed and change nothing, though relaxing a relocatable link is refused.
  bool discard_group(section_record& group) const override;
  bool gc_sections(object_file& output, link_info_record& link) const override;
  bool merge_sections(object_file& output, link_info_record& link) const override;
  std::optional<bool> relax_section(section_record& section, link_info_record& link) const override;

  bool get_relocated_section_contents(link_info_record& link, section_record& section,
                                      mutable_byte_span buffer, symbol_span symbols) const override;
  bool final_link(object_file& output, link_info_record& link) const override;
};

}  // namespace marlkit
