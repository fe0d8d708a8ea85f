/*
 * Decides which output sections the input sections go to, first by the script and then by name for
 * those left over. The script is walked in order, and since a section can be attached just once,
 * the earliest matching statement wins. Assignments, data and fills also bring the output section
 * around them into being, without any input. Placing the orphans has to follow that walk, because
 * it takes up whatever still lacks an output section.
 */
#include "linker/layout/section_mapper.h"

#include <algorithm>
#include <vector>

#include "linker/layout/match_ordering.h"
#include "linker/layout/section_sorting.h"
#include "support/overloaded.h"

namespace marlkit::vk {

void section_mapper::mark_kept_sections() {
  link_.script.for_each<wild_statement>([&](const wild_statement& wild) {
    if (wild.keep != keep_mode::keep)
      return;
    // Attachment carries input flags over to the output section, so a mark set before mapping also
    // keeps the output section from being removed as empty.
    for (const section_match& match : matcher_.walk_wild(wild))
      match.section->flags |= KEEP;
  });
}

void section_mapper::map_input_to_output_sections() {
  update_wild_statements(link_.script, link_.options.sort_section);
  map_list(link_.script.statement_list, nullptr);
}

// Wildcard and data statements stand only inside output sections, so they have a `current`.
void section_mapper::map_list(const script_statement_list& list,
                              output_section_statement* current) {
  const auto need_section = [&] {
    if (current)
      sections_.init_os(*current);
  };
  const overloaded map_statement{
      [&](output_section_statement& statement) { map_output_section(statement); },
      [&](wild_statement& wild) { map_wild(wild, *current); },
      [&](data_statement& data) { map_data(data, *current); },
      [&](address_statement& address) { map_address(address); },
      [&](group_statement& group) { map_list(group.children, current); },
      [&](constructors_statement&) { map_list(link_.script.constructor_list, current); },
      [&](assignment_statement& assignment) {
        // An assignment makes the section around it exist even if no input is ever attached. At
        // the top level there is none, and just the sections that the expression refers to are
        // made.
        need_section();
        sections_.exp_init_os(*assignment.expression);
      },
      [&](object_symbols_statement&) { need_section(); },
      [&](fill_statement&) { need_section(); },
      [&](reloc_statement&) { need_section(); },
      [](auto&) {},
  };
  for (const script_statement& statement : list)
    visit_statement(statement, map_statement);
}

void section_mapper::map_output_section(output_section_statement& statement) {
  // Special statements take only orphans.
  if (statement.disabled || statement.constraint == section_constraint::special)
    return;
  if (statement.constraint != section_constraint::none) {
    const bool wants_readonly = statement.constraint == section_constraint::only_if_ro;
    // Settled before the children are mapped, as attached sections no longer count in the test.
    // With one writable match the test gives false, so a statement for read-only input is disabled
    // and one for writable input stays. Without any match it gives true, which favours the
    // read-only variant.
    statement.disabled = all_input_readonly(statement) != wants_readonly;
  }
  if (!statement.disabled)
    map_list(statement.children, &statement);
}

bool section_mapper::all_input_readonly(const output_section_statement& statement) {
  const auto is_writable_orphan = [&](const section_match& match) {
    const section_record& section = *match.section;
    return !section.output_section && !section.has(READONLY) && !matcher_.unique_section_p(section);
  };
  return std::ranges::none_of(statement.children, [&](const script_statement& child) {
    const auto* wild = statement_as<wild_statement>(child);
    return wild && std::ranges::any_of(matcher_.walk_wild(*wild), is_writable_orphan);
  });
}

void section_mapper::map_wild(wild_statement& wild, output_section_statement& current) {
  // Where the sections are sorted before they are attached and every spec sorts by name, the index
  // of names has them in order already: by name and then as the walk goes, as a stable sort gives,
  // and leaving sections out keeps the order of the others. Sections sorted afterwards are attached
  // as the walk goes, since the first one decides the output section's type.
  const bool sort_first = sorts_before_attaching(wild);
  const bool in_order =
      sort_first && sorts_by_name_alone(wild) && section_matcher::matches_from_index(wild);
  std::vector<section_match> matches =
      in_order ? matcher_.walk_wild_by_name(wild) : matcher_.walk_wild(wild);
  std::erase_if(matches, [&](const section_match& match) {
    return matcher_.unique_section_p(*match.section);
  });

  if (sort_first && !in_order)
    sort_by_tree(matches);
  std::vector<section_match> attached;
  for (const section_match& match : matches) {
    // This fails for a section that is discarded or has its place already, including one that two
    // specs matched, so it is not listed here a second time.
    if (sections_.attach(*match.section, current))
      attached.push_back(match);
  }
  if (!sort_first)
    sort_by_insertion(attached,
                      wild.file_names_sorted ? file_order::by_name : file_order::as_loaded);
  for (const section_match& match : attached)
    sections_.list_section(*match.section, wild.children);

  const auto names_commons = [](const wildcard_spec& spec) {
    return spec.name.text() == common_section_name;
  };
  // The first wildcard that names the common section decides, whether or not it matched anything.
  if (!default_common_section_ && std::ranges::any_of(wild.section_specs, names_commons))
    default_common_section_ = &current;
}

void section_mapper::map_data(const data_statement& data, output_section_statement& current) {
  sections_.exp_init_os(*data.expression);
  const section_flags flags =
      current.type == section_type::noload ? CONTENTS : CONTENTS | ALLOC | LOAD;
  // `init_os` uses the flags just when it makes a new section, so they are added again for one
  // that exists.
  sections_.init_os(current, flags).flags |= flags;
}

// An address that a script has taken up through SEGMENT_START is the script's to use.
void section_mapper::map_address(const address_statement& address) {
  if (address.segment && address.segment->used)
    return;
  output_section_statement& statement = link_.builder.lookup_output_section(address.section_name);
  sections_.init_os(statement);
  statement.address = address.address;
}

void section_mapper::place_orphans(orphan_hooks& hooks) {
  for (const input_file_statement* input : link_.script.file_chain) {
    object_file& file = *input->file;
    for (section_record& section : file.sections) {
      if (section.output_section)
        continue;
      // This case comes first, so even the excluded and common sections of a symbols-only file go
      // to the target's handler.
      if (input->just_symbols)
        file.target->link_just_syms(section, link_.info());
      else if (section.has(EXCLUDE))
        section.output_section = &absolute_section();
      else if (section.name == common_section_name)
        place_common(section);
      else
        place_orphan(section, hooks);
    }
  }
}

void section_mapper::place_common(section_record& section) {
  // Without that option, relocatable output leaves commons with no output section, so a later link
  // can still merge them.
  if (link_.info().relocatable && !link_.options.command_line.force_common_definition)
    return;
  if (!default_common_section_)
    default_common_section_ = &link_.builder.lookup_output_section(".bss");
  sections_.add_section(section, *default_common_section_);
}

void section_mapper::place_orphan(section_record& section, orphan_hooks& hooks) {
  // The special constraint makes `create` add a new section even if the name is taken, so unique
  // orphans do not share one. Other orphans of the same name meet in the statement that the lookup
  // finds, unless the hook has placed them.
  const bool unique = link_.options.config.unique_orphans || matcher_.unique_section_p(section);
  const auto constraint = unique ? section_constraint::special : section_constraint::none;
  if (!hooks.place_orphan(section, section.name, constraint))
    sections_.add_section(section, link_.builder.lookup_output_section(section.name, constraint));
}

}  // namespace marlkit::vk
