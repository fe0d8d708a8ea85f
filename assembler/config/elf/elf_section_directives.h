// The ELF directives that choose a section, or write into one of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "assembler/config/elf/section_switcher.h"
#include "assembler/directives/core_directives.h"
#include "assembler/directives/directive_group.h"

namespace marlkit::qs {

enum class section_stacking : bool { replace, push };

class elf_section_directives : public directive_group {
 public:
  elf_section_directives(const directive_context& context, core_directives& core,
                         section_switcher& switcher)
      : directive_group(context), core_(core), switcher_(switcher) {}

  pseudo_op_rows rows();

  void obj_elf_section(section_stacking stacking);

 private:
  void obj_elf_previous();
  void obj_elf_popsection();
  void obj_elf_subsection();
  void obj_elf_ident();
  void obj_elf_version();

  // These give none or false when they have rejected the statement.
  std::optional<std::string> obj_elf_section_name();
  bool read_quoted_attributes(section_request& request);
  bool read_section_type(section_request& request);
  bool read_group(section_request& request);
  bool read_attribute_words(section_request& request);

  bool at_end_of_section_name() const;
  uint64_t flags_from_letters(std::string_view letters);
  void read_entity_size(section_request& request);

  core_directives& core_;
  section_switcher& switcher_;
  section_record* comment_section_ = nullptr;
};

}  // namespace marlkit::qs
