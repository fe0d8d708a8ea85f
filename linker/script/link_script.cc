#include "linker/script/link_script.h"

#include "support/overloaded.h"

namespace marlkit::vk {

namespace {

output_section_statement* first_matching(output_section_statement* statement,
                                         section_constraint constraint) {
  for (; statement; statement = statement->next_of_same_name) {
    const bool suits =
        constraint == section_constraint::none || statement->constraint == constraint;
    if (suits && !statement->disabled)
      break;
  }
  return statement;
}

// A special statement goes second, so that making thousands of them never walks the chain.
void chain_by_name(output_section_statement& first, output_section_statement& added) {
  output_section_statement* previous = &first;
  while (added.constraint != section_constraint::special && previous->next_of_same_name)
    previous = previous->next_of_same_name;
  added.next_of_same_name = previous->next_of_same_name;
  previous->next_of_same_name = &added;
}

}  // namespace

output_section_statement* link_script::find_output_section(std::string_view name,
                                                           section_constraint constraint) const {
  const auto found = output_section_table_.find(name);
  return found == output_section_table_.end() ? nullptr : first_matching(found->second, constraint);
}

output_section_statement* link_script::next_matching_output_section(
    const output_section_statement& statement, section_constraint constraint) {
  return first_matching(statement.next_of_same_name, constraint);
}

output_section_statement& link_script::lookup_output_section(std::string_view name,
                                                             section_constraint constraint,
                                                             script_statement_list& home) {
  if (constraint != section_constraint::special) {
    if (output_section_statement* found = find_output_section(name, constraint))
      return *found;
  }

  output_section_statement& made = output_sections.emplace_back();
  made.name = storage.copy(name);
  made.constraint = constraint;
  made.place_in_list = std::prev(output_sections.end());
  home.emplace_back(&made);

  const auto [entry, is_first] = output_section_table_.try_emplace(made.name, &made);
  if (!is_first)
    chain_by_name(*entry->second, made);
  return made;
}

input_file_statement& link_script::make_input_file(std::string_view file_name,
                                                   std::string_view local_name) {
  input_file_statement& input = input_file_chain.emplace_back();
  input.file_name = file_name;
  input.local_name = local_name;
  if (!local_name.empty())
    input_file_table_.try_emplace(storage.copy(local_name), &input);
  return input;
}

input_file_statement* link_script::find_input_file(std::string_view local_name) const {
  const auto found = input_file_table_.find(local_name);
  return found == input_file_table_.end() ? nullptr : found->second;
}

input_file_statement& link_script::name_first_file(std::string_view name) {
  input_file_statement& first = input_file_chain.front();
  first.file_name = name;
  first.local_name = name;
  input_file_table_.insert_or_assign(storage.copy(name), &first);
  return first;
}

script_statement_list* link_script::children_of(const script_statement& statement) {
  using list_pointer = script_statement_list*;
  return visit_statement(statement,
                         overloaded{
                             [](output_section_statement& section) { return &section.children; },
                             [](group_statement& group) { return &group.children; },
                             [](wild_statement& wild) { return &wild.children; },
                             [this](constructors_statement&) { return &constructor_list; },
                             [](auto&) -> list_pointer { return nullptr; },
                         });
}

bool link_script::override_segment_assignment(const section_record* current,
                                              const section_record* previous,
                                              bool new_segment) const {
  if (new_segment || !current || !previous)
    return new_segment;
  const output_section_statement* current_statement = find_output_section(current->name);
  const output_section_statement* previous_statement = find_output_section(previous->name);
  return current_statement && previous_statement &&
         current_statement->region != previous_statement->region;
}

}  // namespace marlkit::vk
