// The directives that choose among the standard sections, or say something about the object as a
// whole: link-once rules, explicit relocations and attributes.
#pragma once

#include <cstdint>
#include <optional>

#include "assembler/directives/directive_group.h"
#include "objfile/elf/attributes.h"

namespace marlkit::qs {

class section_directives : public directive_group {
 public:
  using directive_group::directive_group;

  pseudo_op_rows rows();

  // Each reads a subsection number, or for s_struct an offset.
  void s_text();
  void s_data();
  void s_bss();
  void s_struct();

 private:
  void enter_subsection(section_record& section, int64_t bias = 0);
  void s_linkonce();
  void s_reloc();
  asm_symbol* read_reloc_offset();
  bool read_reloc_value(reloc_list_entry& entry);
  void s_vendor_attribute(attribute_vendor vendor);
  std::optional<uint32_t> read_attribute_tag();
};

}  // namespace marlkit::qs
