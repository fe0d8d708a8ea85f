// Changes of section as ELF knows them: by name and group, with an ELF type and flags, and with a
// memory of where they came from.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/section_table.h"
#include "objfile/core/object_file.h"
#include "objfile/elf/constants.h"
#include "objfile/elf/special_sections.h"
#include "support/arena.h"
#include "support/name_map.h"

namespace marlkit::qs {

// What a directive says about a section. A type or flags of 0 say nothing.
struct section_request {
  std::string name;
  uint32_t type = SHT_NULL;
  uint64_t flags = 0;
  uint32_t entity_size = 0;
  std::optional<std::string> group = {};
  bool link_once = false;
};

// A request that describes the section as it is.
section_request describe_section(const section_record& section);

class section_switcher {
 public:
  section_switcher(object_file& output, section_table& sections, symbol_table& symbols,
                   diagnostics& diag)
      : output_(output), sections_(sections), symbols_(symbols), diag_(diag) {}

  // Enters subsection 0 of the section, which is made if need be. One that exists is not changed.
  section_record& obj_elf_change_section(section_request request);

  // To be called before a directive leaves the current subsection in any other way.
  void remember_as_previous() { previous_ = current(); }
  // Saves the current and the previous subsection.
  void push() { stack_.push_back({current(), previous_}); }

  // False when there is nothing to go back to.
  [[nodiscard]] bool return_to_previous();
  [[nodiscard]] bool pop();

  // The sections that belong to groups, in the order in which they were made.
  std::span<section_record* const> grouped_sections() const { return grouped_; }

 private:
  struct subsection {
    section_record* section = nullptr;
    int32_t number = 0;
  };

  struct stack_entry {
    subsection current;
    subsection previous;
  };

  subsection current() const { return {sections_.here.now_seg, sections_.here.now_subseg}; }
  section_record* known_section(const section_request& request);
  // Makes a section that was not known known from now on.
  void remember(section_record& made, const section_request& request);
  void apply_special_type(section_request& request, const elf_special_section& special,
                          bool is_new);
  void apply_special_flags(section_request& request, const elf_special_section& special);
  void set_up(section_record& section, const section_request& request);
  void check_against(const section_record& section, const section_request& request);

  object_file& output_;
  section_table& sections_;
  symbol_table& symbols_;
  diagnostics& diag_;
  // The sections of a name and group, and those of a name whose oldest section is grouped.
  name_map<section_record*> by_name_and_group_;
  arena keys_;  // of the grouped sections
  subsection previous_;
  std::vector<stack_entry> stack_;
  std::vector<section_record*> grouped_;
};

}  // namespace marlkit::qs
