#include "objfile/link/excluded_sections.h"

#include <unordered_map>

namespace marlkit {
namespace {

struct neighbours {
  section_record* before = nullptr;
  section_record* after = nullptr;
};

// A removed section still knows what came before it. Sections may have been added since, so what
// follows is taken from the list as it is now.
neighbours kept_neighbours_of(const object_file& output, const section_record& removed) {
  const auto is_kept = [&](const section_record* section) {
    return !section->has(EXCLUDE) && output.sections.contains(*section);
  };
  neighbours found{.before = removed.prev};
  while (found.before && !is_kept(found.before))
    found.before = found.before->prev;
  found.after = found.before ? found.before->next : output.sections.first();
  while (found.after && !is_kept(found.after))
    found.after = found.after->next;
  return found;
}

// The neighbour that is likelier to share a segment with where `input` would have been.
section_record& choose_neighbour(const neighbours& kept, const section_record& input,
                                 uint64_t address) {
  const auto [before, after] = kept;
  if (!before)
    return after ? *after : absolute_section();
  if (!after)
    return *before;

  const section_flags between = before->flags ^ after->flags;
  const section_flags after_differs = after->flags ^ input.flags;
  bool take_after = address >= after->vma;
  if (between & (ALLOC | LOAD | THREAD_LOCAL))
    take_after =
        !(after_differs & (ALLOC | THREAD_LOCAL)) && (!before->has(LOAD) || after->has(LOAD));
  else if (between & READONLY)
    take_after = !(after_differs & READONLY);
  else if (between & CODE)
    take_after = !(after_differs & CODE);
  return take_after ? *after : *before;
}

}  // namespace

bool is_removed_from_output(const object_file& output, const section_record* section) {
  return !section || section->is_pseudo() || !output.sections.contains(*section);
}

void _oxl_fix_excluded_sec_syms(object_file& output, link_info_record& info) {
  std::unordered_map<const section_record*, neighbours> known;
  info.link_hash->for_each_entry([&](link_hash_entry& listed) {
    link_hash_entry& entry = listed.past_warning();
    const section_record* removed =
        entry.is_defined() ? entry.def_section->output_section : nullptr;
    if (!removed || !removed->has(EXCLUDE) || !is_removed_from_output(output, removed))
      return;

    const auto [found, is_new] = known.try_emplace(removed);
    if (is_new)
      found->second = kept_neighbours_of(output, *removed);
    const uint64_t address = entry.address();
    entry.def_section = &choose_neighbour(found->second, *entry.def_section, address);
    entry.def_value = address - entry.def_section->vma;
  });
}

}  // namespace marlkit
