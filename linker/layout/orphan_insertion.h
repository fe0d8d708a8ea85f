// What an emulation needs to give an orphan section an output section of its own, near its kind.
#pragma once

#include <optional>
#include <string_view>

#include "linker/layout/output_sections.h"
#include "linker/script/link_context.h"

namespace marlkit::vk {

// Orphans of one kind follow each other. A slot remembers where the last one went.
struct orphan_slot {
  struct last_orphan {
    output_section_statement* statement;
    script_statement_list* list;
    script_statement_list::iterator last_in_list;
  };

  std::optional<last_orphan> last = {};
  section_record* last_section = nullptr;
};

struct orphan_destination {
  output_section_statement& after;
  orphan_slot& slot;
};

// Makes the orphan's output section. Without a destination it stays at the end of the script.
output_section_statement& lang_insert_orphan(const link_context& link, output_sections& sections,
                                             section_record& orphan, std::string_view name,
                                             section_constraint constraint,
                                             std::optional<orphan_destination> destination);

struct flags_neighbour {
  output_section_statement* statement = nullptr;
  bool exact = false;
};

// Says whether an output section's type suits an input section.
using section_type_match = bool (*)(const section_record* output, const section_record* input);

// The last statement whose flags are most like the section's.
flags_neighbour lang_output_section_find_by_flags(link_script& script,
                                                  const section_record& section,
                                                  section_type_match match_type);

}  // namespace marlkit::vk
