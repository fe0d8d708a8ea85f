/*
 * Turns output section statements into sections of the output file and binds input sections to
 * them. An input is attached once: its output section pointer marks it as dealt with, also when it
 * was discarded. Attaching makes the output section on demand, along with the sections that its
 * address expressions refer to, and then folds the input's flags and alignment into it. Listing an
 * input under a statement is a separate step, so a caller can attach in one order and list in
 * another.
 */
#include "linker/layout/output_sections.h"

#include <algorithm>
#include <utility>

#include "objfile/elf/link/elf_link.h"
#include "support/reversed.h"

namespace marlkit::vk {

namespace {

constexpr section_flags merge_flags = MERGE | STRINGS;

section_flags flags_under(section_type type, section_flags input_flags) {
  // NEVER_LOAD on a single input must not spread to the whole output section; the statement's type
  // alone brings it back.
  const section_flags flags = input_flags & ~NEVER_LOAD;
  if (type == section_type::noload)
    return (flags & ~LOAD) | NEVER_LOAD;
  if (type == section_type::noalloc)
    return flags & ~ALLOC;
  return flags;
}

bool merge_alike(const section_record& output, const section_record& input) {
  return (output.flags & merge_flags) == (input.flags & merge_flags) &&
         (!input.has(MERGE) || output.entsize == input.entsize);
}

// An output section is read-only, or mergeable, only while all of its inputs are.
void merge_attributes(section_record& output, const section_record& input, section_flags flags) {
  if (!output.linker_has_input) {
    if ((flags & MERGE) != 0)
      output.entsize = input.entsize;
  } else {
    // Once a writable input has cleared READONLY, a later read-only one must not set it again. The
    // merge flags work the same way: a mergeable input with entry size 4 after one with 1 strips
    // them from the output, and later mergeable inputs then differ from it and lose theirs too.
    if (!output.has(READONLY))
      flags &= ~READONLY;
    if (!merge_alike(output, input)) {
      output.flags &= ~merge_flags;
      flags &= ~merge_flags;
    }
  }
  output.flags |= flags;
  if (!input.has(READONLY))
    output.flags &= ~READONLY;
  output.alignment_power = std::max(output.alignment_power, input.alignment_power);
  output.linker_has_input = true;
}

bool needs_section(name_op op) {
  return op == name_op::addr || op == name_op::loadaddr || op == name_op::size_of;
}

void collect_section_names(const exp_node& tree, std::vector<std::string_view>& names) {
  if (const auto* name = tree.as<exp_name>(); name && needs_section(name->op))
    names.push_back(name->name);
  tree.for_each_operand([&](const exp_node& operand) { collect_section_names(operand, names); });
}

}  // namespace

section_record& output_sections::init_os(output_section_statement& statement, section_flags flags) {
  if (!statement.section) {
    // The section exists before its references are followed, so a chain of addresses that leads
    // back to this statement ends at the check in `create_pending`.
    create(statement, flags);
    statement_stack pending;
    // Pushed in this order, the sections named by the address come off the stack, and are made,
    // before those of the load address.
    push_referenced(statement.load_base, pending);
    push_referenced(statement.address, pending);
    create_pending(std::move(pending));
  }
  return *statement.section;
}

void output_sections::exp_init_os(const exp_node& tree) {
  statement_stack pending;
  push_referenced(&tree, pending);
  create_pending(std::move(pending));
}

// The first statement that the tree names ends up on top.
void output_sections::push_referenced(const exp_node* tree, statement_stack& pending) const {
  std::vector<std::string_view> names;
  if (tree)
    collect_section_names(*tree, names);
  for (const std::string_view name : reversed(names)) {
    if (output_section_statement* statement = link_.script.find_output_section(name))
      pending.push_back(statement);
  }
}

// Depth first, without recursion: a script may chain any number of sections by their addresses.
void output_sections::create_pending(statement_stack pending) {
  while (!pending.empty()) {
    output_section_statement& statement = *pending.back();
    pending.pop_back();
    // A statement can be pushed more than once, as by `ADDR(.a) + SIZEOF(.a)`; the second time it
    // has its section already.
    if (statement.section)
      continue;
    create(statement, 0);
    push_referenced(statement.load_base, pending);
    push_referenced(statement.address, pending);
  }
}

void output_sections::create(output_section_statement& statement, section_flags flags) {
  if (statement.name == discard_section_name)
    link_.messages.fatal("%P%F: Illegal use of `%s' section\n", statement.name);

  object_file& output = link_.output();
  section_record* section = nullptr;
  // A special statement gets a section of its own even when one of that name exists. Otherwise an
  // existing section is taken over while its flags are 0; `flags` is then not applied here, and
  // callers add theirs afterwards.
  if (statement.constraint != section_constraint::special)
    section = oxl_get_section_by_name(output, statement.name);
  // Two statements that filled one section would write over each other.
  if (!section || section->flags != 0)
    section = oxl_make_section_anyway(output, statement.name, flags);
  if (!section) {
    link_.messages.fatal("%P%F: output format %s cannot represent section called %s\n",
                         output.target->name, statement.name);
  }

  if (!output.is_elf())
    elf_type_image_section_by_name(*section);
  section->output_section = section;
  section->output_offset = 0;
  // A starting value that inputs can raise but not lower, since `merge_attributes` takes the
  // maximum.
  if (statement.section_alignment)
    section->alignment_power = *statement.section_alignment;
  statement.section = section;
}

bool output_sections::attach(section_record& input, output_section_statement& statement) {
  if (input.output_section)
    return false;
  // Tested before a section is made, because `create` ends the link on the discard name. Pointing
  // the input at the absolute section keeps the orphan pass from taking it up again.
  if (is_discarded(input, statement)) {
    input.output_section = &absolute_section();
    return false;
  }

  link_info_record& info = link_.info();
  section_flags flags = flags_under(statement.type, input.flags);
  if (!statement.section) {
    section_record& made = init_os(statement, flags);
    if (!link_.output().target->init_private_section_data(input, made, &info))
      link_.messages.fatal("%P%F: %B: %E\n", input.owner);
    if (!link_.output().is_elf())
      elf_type_image_section_by_input(made, input);
  }

  if (!info.relocatable) {
    flags &= ~(LINK_ONCE | LINK_ONCE_RULE);
    record_input(input, *statement.section);
  }
  input.output_section = statement.section;
  merge_attributes(*statement.section, input, flags);
  return true;
}

void output_sections::add_section(section_record& input, output_section_statement& statement) {
  if (attach(input, statement))
    list_section(input, statement.children);
}

void output_sections::list_section(section_record& input, script_statement_list& list) {
  list.emplace_back(
      link_.script.storage.make<input_section_statement>(input_section_statement{&input}));
}

std::span<section_record* const> output_sections::inputs_of(
    const section_record& output_section) const {
  // The span points into the stored vector, so attaching another input to this section can
  // invalidate it. A section without recorded inputs gives an empty span.
  const auto found = inputs_.find(&output_section);
  return found == inputs_.end() ? std::span<section_record* const>() : found->second;
}

bool output_sections::is_discarded(const section_record& input,
                                   const output_section_statement& statement) const {
  const strip_mode strip = link_.info().symbol_strip;
  const bool strips_debugging = strip == strip_debugger || strip == strip_all;
  return statement.name == discard_section_name || input.has(EXCLUDE) ||
         (strips_debugging && input.has(DEBUGGING));
}

void output_sections::record_input(section_record& input, section_record& output) {
  std::vector<section_record*>& inputs = inputs_[&output];
  if (!inputs.empty())
    inputs.back()->is_last_input = false;
  input.is_last_input = true;
  inputs.push_back(&input);
}

}  // namespace marlkit::vk
