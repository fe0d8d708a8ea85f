// How a wildcard statement wants its sections sorted.
#pragma once

#include "linker/script/link_script.h"

namespace marlkit::vk {

// Applies --sort-section to every section pattern of the tree.
void update_wild_statements(link_script& script, section_order setting);

// Whether the statement's sections are sorted before they are attached rather than after. This
// shows: the first section attached to an output section decides its ELF type.
bool sorts_before_attaching(const wild_statement& wild);

// Whether every spec of the statement sorts by name and nothing else: files keep their order.
bool sorts_by_name_alone(const wild_statement& wild);

}  // namespace marlkit::vk
