#include "linker/layout/statement_insertion.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <vector>

namespace marlkit::vk {

namespace {

std::optional<statement_position> position_behind(script_statement_list& list,
                                                  const output_section_statement& wanted) {
  for (auto position = list.begin(); position != list.end(); ++position) {
    if (statement_as<output_section_statement>(*position) == &wanted)
      return statement_position{&list, std::next(position)};
    if (auto* group = statement_as<group_statement>(*position)) {
      if (const auto inside = position_behind(group->children, wanted))
        return inside;
    }
  }
  return std::nullopt;
}

bool moves_dot(const assignment_statement& statement) {
  const auto* assignment = statement.expression->as<exp_assignment>();
  return assignment && assignment->sets_dot();
}

// The statements that one INSERT moves.
class insertion {
 public:
  insertion(const link_context& link, const output_sections& sections,
            script_statement_list statements)
      : link_(link), sections_(sections), statements_(std::move(statements)) {
    link.script.for_each_statement(statements_, [&](const script_statement& statement) {
      if (auto* section = statement_as<output_section_statement>(statement))
        moving_.push_back(section);
    });
  }

  void apply(const insert_statement& insert) {
    output_section_statement& target = find_target(insert);
    output_section_list& all = link_.script.output_sections;
    auto behind = target.place_in_list;
    for (output_section_statement* statement : moving_) {
      all.splice(std::next(behind), all, statement->place_in_list);
      behind = statement->place_in_list;
    }
    if (section_record* previous = output_section_at_or_before(link_.script, target))
      move_file_sections(*previous);

    const statement_position position = insert_os_after(link_.script, sections_, target);
    position.list->splice(position.before, statements_);
  }

 private:
  // The statement that the moving ones are to follow; they cannot be their own target.
  output_section_statement& find_target(const insert_statement& insert) const {
    const std::unordered_set<const output_section_statement*> moving(moving_.begin(),
                                                                     moving_.end());
    output_section_statement* target = link_.script.find_output_section(insert.section_name);
    while (target && moving.contains(target))
      target = link_script::next_matching_output_section(*target, section_constraint::none);

    const bool before = insert.side == insert_side::before;
    if (!target || (before && target == &link_.script.abs_output_section()))
      link_.messages.fatal("%F%P: %s not found for insert\n", insert.section_name);
    if (before) {
      do
        target = &*std::prev(target->place_in_list);
      while (target->disabled || moving.contains(target));
    }
    return *target;
  }

  void move_file_sections(section_record& previous) const {
    std::unordered_set<const section_record*> moving;
    for (const output_section_statement* statement : moving_)
      moving.insert(statement->section);
    if (moving.contains(&previous))
      return;

    section_list& sections = link_.output().sections;
    std::vector<section_record*> in_file_order;
    for (section_record& section : sections) {
      if (moving.contains(&section))
        in_file_order.push_back(&section);
    }
    section_record* behind = &previous;
    for (section_record* section : in_file_order) {
      sections.remove(*section);
      sections.insert_after(behind, *section);
      behind = section;
    }
  }

  const link_context& link_;
  const output_sections& sections_;
  script_statement_list statements_;
  std::vector<output_section_statement*> moving_;
};

}  // namespace

// Symbols that mark the end of `after` stay in front of the newcomer, while a move of "." that
// prepares for the next allocated section stays behind it. The first assignment of a script
// usually sets the start address, which applies to the newcomer too.
statement_position insert_os_after(link_script& script, const output_sections& sections,
                                   const output_section_statement& after) {
  auto [list, position] = *position_behind(script.statement_list, after);
  bool skip_assignment = &after == &script.abs_output_section();
  std::optional<script_statement_list::iterator> dot_move;

  for (; position != list->end(); ++position) {
    if (const auto* assignment = statement_as<assignment_statement>(*position)) {
      if (!dot_move && !skip_assignment && moves_dot(*assignment))
        dot_move = position;
      skip_assignment = false;
    } else if (const auto* next = statement_as<output_section_statement>(*position)) {
      const section_record* section = next->section;
      const bool may_need_move =
          !section || sections.inputs_of(*section).empty() || section->has(ALLOC);
      return {list, may_need_move ? dot_move.value_or(position) : position};
    }
  }
  return {list, position};
}

section_record* output_section_at_or_before(const link_script& script,
                                            const output_section_statement& statement) {
  for (auto place = statement.place_in_list; place != script.output_sections.begin(); --place) {
    if (place->section && !place->disabled)
      return place->section;
  }
  return nullptr;
}

void process_insert_statements(const link_context& link, const output_sections& sections) {
  script_statement_list& root = link.script.statement_list;
  for (;;) {
    const auto first = position_behind(root, link.script.abs_output_section())->before;
    const auto found = std::find_if(first, root.end(), statement_as<insert_statement>);
    if (found == root.end())
      return;

    const insert_statement& insert = *statement_as<insert_statement>(*found);
    script_statement_list moved;
    moved.splice(moved.end(), root, first, found);
    root.erase(found);
    insertion(link, sections, std::move(moved)).apply(insert);
  }
}

}  // namespace marlkit::vk
