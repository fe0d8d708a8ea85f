// The order in which the sections that a wildcard statement matches are laid out.
#pragma once

#include <span>
#include <vector>

#include "linker/layout/section_matcher.h"
#include "linker/script/link_script.h"

namespace marlkit::vk {

// Applies --sort-section to every section pattern of the tree.
void update_wild_statements(link_script& script, section_order setting);

// Whether the statement's sections are sorted before they are attached rather than after. This
// shows: the first section attached to an output section decides its ELF type.
bool sorts_before_attaching(const wild_statement& wild);

// For a statement that sorts before attaching, and for any other.
void sort_by_tree(std::vector<section_match>& matches);
void sort_by_insertion(const wild_statement& wild, std::vector<section_match>& matches);

}  // namespace marlkit::vk
