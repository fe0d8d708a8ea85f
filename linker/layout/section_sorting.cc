/*
 * Settles how each section pattern is sorted, then answers from that how a wildcard statement is
 * to be handled. The setting is written into the specs themselves and both queries read it there,
 * so update_wild_statements has to run before them.
 */
#include "linker/layout/section_sorting.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace marlkit::vk {

namespace {

constexpr size_t min_simple_prefix = 4;

// An exact name qualifies, and so does a prefix pattern with four or more characters: .tex* does,
// .te* does not.
bool is_simple(const wildcard_spec& spec) {
  return !spec.name.has_wildcards() ||
         (spec.name.is_prefix_pattern() && spec.name.prefix().size() >= min_simple_prefix);
}

// Whether `wide` matches every name that `narrow` does; both are simple.
bool covers(const name_pattern& wide, const name_pattern& narrow) {
  return wide.has_wildcards() ? narrow.prefix().starts_with(wide.prefix())
                              : narrow.text() == wide.text();
}

bool any_overlap(std::span<const wildcard_spec> specs) {
  for (const wildcard_spec& a : specs) {
    for (const wildcard_spec& b : specs) {
      if (&a != &b && covers(a.name, b.name))
        return true;
    }
  }
  return false;
}

bool has_common_shape(std::span<const wildcard_spec> specs) {
  // The number of specs, and how many of them have a wildcard.
  using shape = std::pair<size_t, size_t>;
  constexpr shape common_shapes[] = {{1, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
  const shape actual(specs.size(), std::ranges::count_if(specs, &name_pattern::has_wildcards,
                                                         &wildcard_spec::name));
  // .text with .text.* has the shape {2, 1} and passes; .data with .data* has it too but fails, as
  // the second covers the first.
  return std::ranges::count(common_shapes, actual) != 0 && std::ranges::all_of(specs, is_simple) &&
         !any_overlap(specs);
}

// What the script wrote stays the primary key and the setting can only add a secondary one. Any
// setting but by_name counts as alignment, so unsorted must be handled by the caller.
sort_kind with_setting(sort_kind written, section_order setting) {
  const bool by_name = setting == section_order::by_name;
  if (written == sort_kind::none)
    return by_name ? sort_kind::by_name : sort_kind::by_alignment;
  if (written == sort_kind::by_name && !by_name)
    return sort_kind::by_name_alignment;
  if (written == sort_kind::by_alignment && by_name)
    return sort_kind::by_alignment_name;
  return written;
}

}  // namespace

void update_wild_statements(link_script& script, section_order setting) {
  if (setting == section_order::unsorted)
    return;
  script.for_each<wild_statement>([setting](wild_statement& wild) {
    for (wildcard_spec& spec : wild.section_specs)
      spec.sort = with_setting(spec.sort, setting);
  });
}

bool sorts_before_attaching(const wild_statement& wild) {
  const std::vector<wildcard_spec>& specs = wild.section_specs;
  if (wild.file_names_sorted || !has_common_shape(specs))
    return false;
  const auto exact =
      std::ranges::find_if_not(specs, &name_pattern::has_wildcards, &wildcard_spec::name);
  // An exact name leads even if a pattern precedes it. No common shape has zero specs, so front()
  // exists here.
  const wildcard_spec& leading = exact != specs.end() ? *exact : specs.front();
  return leading.sort == sort_kind::by_name;
}

bool sorts_by_name_alone(const wild_statement& wild) {
  // all_of is true of an empty list, hence the separate test.
  return !wild.file_names_sorted && !wild.section_specs.empty() &&
         std::ranges::all_of(wild.section_specs, [](const wildcard_spec& spec) {
           return spec.sort == sort_kind::by_name;
         });
}

}  // namespace marlkit::vk
