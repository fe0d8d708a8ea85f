// Moving output sections within the script: for INSERT, and for orphans.
#pragma once

#include "linker/layout/output_sections.h"
#include "linker/script/link_context.h"

namespace marlkit::vk {

// A place between two statements of the tree.
struct statement_position {
  script_statement_list* list;
  script_statement_list::iterator before;
};

// Where an output section that is to follow `after` goes.
statement_position insert_os_after(link_script& script, const output_sections& sections,
                                   const output_section_statement& after);

// The section of `statement`, or else that of the nearest statement before it that has one in the
// output file; null when there is none.
section_record* output_section_at_or_before(const link_script& script,
                                            const output_section_statement& statement);

// Moves the statements in front of each INSERT to the place that it names.
void process_insert_statements(const link_context& link, const output_sections& sections);

}  // namespace marlkit::vk
