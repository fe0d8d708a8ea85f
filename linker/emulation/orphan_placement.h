// Places an input section that no statement mentions next to the output sections of its kind.
#pragma once

#include <string_view>

#include "linker/layout/orphan_insertion.h"
#include "linker/layout/output_sections.h"
#include "linker/script/link_context.h"

namespace marlkit::vk {

// Holds state from one orphan to the next, so the same object should place all orphans of a link.
// The output sections are held by reference and must outlive it.
class elf_orphan_placement {
 public:
  elf_orphan_placement(const link_context& link, output_sections& sections)
      : link_(link), sections_(sections) {}

  output_section_statement& place(section_record& section, std::string_view name,
                                  section_constraint constraint);

 private:
  struct orphan_row {
    std::string_view name;  // Of the output section that orphans of this kind follow, if any.
    // Given to the named statement if it has no flags of its own when the rows are set up.
    section_flags flags;
    // Null until a lookup succeeds, and then reused for later orphans of the row.
    output_section_statement* statement = nullptr;
    // Passed along with each orphan of the row, so it has to last as long as the row does.
    orphan_slot slot = {};
  };

  static constexpr section_flags loaded = CONTENTS | ALLOC | LOAD;

  output_section_statement* namesake_for(const section_record& section,
                                         std::string_view name) const;
  void find_row_statements();
  orphan_row* row_for(const section_record& section, std::string_view name);
  output_section_statement& statement_to_follow(orphan_row& row, const section_record& section,
                                                bool is_dynamic_relocation);

  link_context link_;
  output_sections& sections_;

  bool rows_ready_ = false;
  orphan_row text_{".text", loaded | READONLY | CODE};
  orphan_row rodata_{".rodata", loaded | READONLY | DATA};
  orphan_row data_{".data", loaded | DATA};
  // Without LOAD or CONTENTS, since the section takes up memory but no bytes in the file.
  orphan_row bss_{".bss", ALLOC};
  // No single name fits, so the statement comes from a search among the relocation sections.
  orphan_row rel_{"", loaded | READONLY | DATA};
  orphan_row interp_{".interp", loaded | READONLY | DATA};
  orphan_row sdata_{".sdata", loaded | DATA | SMALL_DATA};
  orphan_row nonalloc_{".comment", CONTENTS};
};

}  // namespace marlkit::vk
