// Puts matched sections in order. Each is compared with those before it by its own spec's sort
// kind. With one kind that is plain sorting; with several it is no ordering at all, and the result
// depends on how each section looks for its place.
#pragma once

#include <vector>

#include "linker/layout/section_matcher.h"

namespace marlkit::vk {

enum class file_order { as_loaded, by_name };

// Each match in turn goes before the first one that it precedes, or else to the end.
void sort_by_insertion(std::vector<section_match>& matches, file_order files);

// Each match in turn descends a binary search tree, to the left of the nodes that it precedes.
void sort_by_tree(std::vector<section_match>& matches);

}  // namespace marlkit::vk
