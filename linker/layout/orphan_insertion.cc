/*
 * Creates an output section for an input section that has none, and finds the statement it should
 * stand near. The search compares section flags and walks the script backwards, so it yields the
 * latest suitable statement. With a destination, the new statements are built in a separate list
 * and then moved, as is the output file's section, since file and script keep their order in
 * different lists. Both moves read and update the destination's slot, so that its next orphan
 * follows this one.
 */
#include "linker/layout/orphan_insertion.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "linker/layout/statement_insertion.h"
#include "linker/script/script_symbols.h"
#include "support/reversed.h"

namespace marlkit::vk {

namespace {

std::string bound_symbol(const object_file& output, std::string_view prefix,
                         std::string_view section_name) {
  std::string name;
  if (const char leading = output.target->symbol_leading_char)
    name += leading;
  return name.append(prefix).append(section_name);
}

// A section whose name could be written in C gets symbols for its start and its end.
output_section_statement& describe_orphan(const link_context& link, output_sections& sections,
                                          section_record& orphan, std::string_view name,
                                          section_constraint constraint) {
  exp_builder& exp = link.expressions;
  script_builder& builder = link.builder;
  const bool has_address = !link.info().relocatable && orphan.has(ALLOC | LOAD);
  output_section_statement& statement = builder.enter_output_section_statement(
      name, {.address = has_address ? nullptr : exp.intop(0), .constraint = constraint});

  const bool gets_symbols = link.options.config.build_constructors &&
                            &statement == &link.script.output_sections.back() &&
                            std::ranges::all_of(name, is_identifier_character);
  if (gets_symbols) {
    // Alignment is stored as a power of two: power 3 gives 7 + 1 = 8. The location counter is
    // aligned first, or the start symbol would lie in the padding before the contents.
    exp_node* alignment = exp.intop(low_bits(orphan.alignment_power) + 1);
    builder.add_assignment(exp.assop(location_counter, exp.unop(unary_op::align, alignment)));
    builder.add_assignment(exp.provide(bound_symbol(link.output(), "__start_", name),
                                       exp.unop(unary_op::absolute, exp.dot())));
  }
  // The assignments above precede the contents, and the stop symbol comes after the statement is
  // closed, so this order of calls makes the two symbols enclose the orphan. Inside a section the
  // location counter is relative to it, hence the absolute operator on the start symbol alone.
  sections.add_section(orphan, statement);
  builder.leave_output_section_statement({});
  if (gets_symbols)
    builder.add_assignment(exp.provide(bound_symbol(link.output(), "__stop_", name), exp.dot()));
  return statement;
}

void move_file_section(const link_context& link, section_record& section,
                       const orphan_destination& destination) {
  section_record*& previous = destination.slot.last_section;
  if (!previous) {
    previous = output_section_at_or_before(link.script, destination.after);
    // The section is taken off the list before it is put back, so it cannot be its own anchor.
    if (previous == &section)
      previous = nullptr;
  }
  if (previous != &section) {
    link.output().sections.remove(section);
    link.output().sections.insert_after(previous, section);
  }
  previous = &section;
}

void move_statements(link_script& script, const output_sections& sections,
                     output_section_statement& statement, script_statement_list& added,
                     const orphan_destination& destination) {
  std::optional<orphan_slot::last_orphan>& last = destination.slot.last;
  const statement_position position =
      last ? statement_position{last->list, std::next(last->last_in_list)}
           : insert_os_after(script, sections, destination.after);
  position.list->splice(position.before, added);

  // Read before the slot is overwritten, because the list of output sections needs the same
  // predecessor. If `.foo` went after `.text` through this slot, `.bar` goes after `.foo`.
  const output_section_statement& previous = last ? *last->statement : destination.after;
  script.output_sections.splice(std::next(previous.place_in_list), script.output_sections,
                                statement.place_in_list);
  // The splice put the last added node just before the insertion point. It may be the stop
  // symbol's assignment, and the next orphan has to go behind it, not between a section and its
  // symbol.
  last = {&statement, position.list, std::prev(position.before)};
}

class neighbour_search {
 public:
  neighbour_search(link_script& script, const section_record& section,
                   section_type_match match_type)
      : script_(script), section_(section), match_type_(match_type) {}

  output_section_statement* find_exact() const { return last_agreeing(code_mask | READONLY); }

  output_section_statement* find_similar() const {
    if (has(CODE))
      return last_agreeing(code_mask);
    if (has(READONLY | THREAD_LOCAL)) {
      return last_where([&](const output_section_statement& statement) {
        return agrees(statement, storage_mask | READONLY) &&
               (statement.flags & (SMALL_DATA | THREAD_LOCAL)) == 0;
      });
    }
    if (has(SMALL_DATA)) {
      return last_where([&](const output_section_statement& statement) {
        return agrees(statement, storage_mask | THREAD_LOCAL) ||
               ((statement.flags & SMALL_DATA) != 0 && !has(CONTENTS));
      });
    }
    // With contents, READONLY need not agree, so writable data can follow read-only data. Without
    // contents, agreement on ALLOC is enough, which lets zero-filled data go after the last
    // allocated statement.
    return last_agreeing(has(CONTENTS) ? storage_mask | SMALL_DATA | THREAD_LOCAL : ALLOC);
  }

  output_section_statement* last_agreeing(section_flags mask) const {
    return last_where([&](const auto& statement) { return agrees(statement, mask); });
  }

 private:
  static constexpr section_flags storage_mask = CONTENTS | ALLOC | LOAD;
  static constexpr section_flags code_mask = storage_mask | CODE | SMALL_DATA | THREAD_LOCAL;

  bool has(section_flags flags) const { return (section_.flags & flags) != 0; }

  bool agrees(const output_section_statement& statement, section_flags mask) const {
    const section_flags flags = statement.section ? statement.section->flags : statement.flags;
    // XOR leaves the flags in which the two differ. If that is READONLY alone, the pair fails
    // under the exact mask and passes under `code_mask`.
    return ((flags ^ section_.flags) & mask) == 0;
  }

  output_section_statement* last_where(const auto& suits) const {
    for (output_section_statement& statement : reversed(script_.output_sections)) {
      if (&statement == &script_.abs_output_section())
        break;
      if (match_type_ && statement.section && !match_type_(statement.section, &section_))
        continue;
      if (suits(statement))
        return &statement;
    }
    return nullptr;
  }

  link_script& script_;
  const section_record& section_;
  section_type_match match_type_;
};

}  // namespace

output_section_statement& lang_insert_orphan(const link_context& link, output_sections& sections,
                                             section_record& orphan, std::string_view name,
                                             section_constraint constraint,
                                             std::optional<orphan_destination> destination) {
  if (!destination)
    return describe_orphan(link, sections, orphan, name, constraint);

  script_statement_list added;
  link.builder.push_stat_ptr(added);
  output_section_statement& statement = describe_orphan(link, sections, orphan, name, constraint);
  link.builder.pop_stat_ptr();

  // There is no section when the orphan was discarded on attachment. An empty `added` must not be
  // moved, or the slot would remember a node that belongs to no orphan.
  if (statement.section)
    move_file_section(link, *statement.section, *destination);
  if (!added.empty())
    move_statements(link.script, sections, statement, added, *destination);
  return statement;
}

flags_neighbour lang_output_section_find_by_flags(link_script& script,
                                                  const section_record& section,
                                                  section_type_match match_type) {
  const neighbour_search typed(script, section, match_type);
  const neighbour_search untyped(script, section, nullptr);
  // The search loosens step by step: equal flags with a suitable type, then for allocated sections
  // similar flags with the type, equal flags without it, and similar flags without it. The first
  // case alone is reported as exact.
  if (output_section_statement* exact = typed.find_exact())
    return {exact, true};
  if (!section.has(ALLOC))
    return {untyped.last_agreeing(DEBUGGING)};

  output_section_statement* found = typed.find_similar();
  if (!found)
    found = untyped.find_exact();
  return {found ? found : untyped.find_similar()};
}

}  // namespace marlkit::vk
