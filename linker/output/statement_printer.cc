/*
 * Writes the statement tree to the map file as a listing of sections, symbols, values, data and
 * fills. print_statement sends each statement to the overload for its type, and statements with
 * children come back through print_statement_list. Two pieces of state run along: dot_, the
 * location counter as it stood at that point, and current_section_; expressions are folded again
 * against both. The statements therefore have to be printed in tree order, or the values shown
 * would be wrong. Symbols are gathered at construction, so they must have their final definitions
 * by then.
 */
#include "linker/output/statement_printer.h"

#include <algorithm>
#include <functional>

#include "linker/script/expression_printer.h"
#include "linker/script/lexicon.h"
#include "support/format.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {
namespace {

constexpr size_t name_column_width = 16;
// Two characters, sixteen digits and one blank make 19.
constexpr size_t address_column_width = 19;  // "0x", the digits and a blank.

// The keyword that each size of data is written with.
token_kind token_of(data_kind kind) {
  switch (kind) {
    case data_kind::quad: return token_kind::QUAD;
    case data_kind::squad: return token_kind::SQUAD;
    case data_kind::long_word: return token_kind::LONG;
    case data_kind::short_word: return token_kind::SHORT;
    case data_kind::byte: break;
  }
  return token_kind::BYTE;
}

// An empty pattern is shown as "00", the bytes 0x90 and 0x00 as "9000".
std::string hex_bytes(fill_pattern fill) {
  std::string text;
  for (uint8_t byte : fill)
    append_hex(text, byte, 2);
  return fill.empty() ? "00" : text;
}

// Excluding a.o and b.o from a sorted .text gives "SORT(EXCLUDE_FILE(a.o b.o) .text)". Each kind
// of sorting is written as SORT.
std::string spec_text(const wildcard_spec& spec) {
  std::string text;
  for (const name_pattern& excluded : spec.excluded_files)
    format_to(text, text.empty() ? "EXCLUDE_FILE(%s" : " %s", excluded.text());
  if (!text.empty())
    text += ") ";
  text += spec.name.text();
  return spec.sort == sort_kind::none ? text : concat({"SORT(", text, ")"});
}

// Whether the value of `tree` may come from `name`. A condition only chooses among values.
bool scan_for_self_assignment(std::string_view name, const exp_node& tree) {
  if (const auto* named = tree.as<exp_name>())
    return named->name == name;
  // For x, "y ? x : 1" counts as a self-assignment and "x ? 1 : 2" does not, since there x merely
  // decides which number is taken.
  if (const auto* choice = tree.as<exp_trinary>()) {
    return scan_for_self_assignment(name, *choice->if_true) ||
           scan_for_self_assignment(name, *choice->if_false);
  }
  if (tree.as<exp_assertion>())
    return false;
  bool found = false;
  tree.for_each_operand(
      [&](const exp_node& operand) { found = found || scan_for_self_assignment(name, operand); });
  return found;
}

}  // namespace

// Keeps the defined symbols, sorted by section, so that those of one section form an unbroken run
// that symbols_of can find. The sort is stable, so a run keeps the order of the hash table.
// std::less gives pointers to unrelated objects a total order, which the searches rely on.
statement_printer::statement_printer(link_script& script, exp_evaluator& evaluator,
                                     const link_info_record& link_info, diagnostics& messages)
    : script_(script), evaluator_(evaluator), link_info_(link_info), messages_(messages) {
  const std::vector<link_hash_entry*> listed = link_info.link_hash->entries();
  for (link_hash_entry* entry : listed) {
    const link_hash_entry& symbol = entry->past_warning();
    if (symbol.is_defined())
      symbols_.push_back({symbol.def_section, symbol.def_value, symbol.name});
  }
  std::ranges::stable_sort(symbols_, std::less{}, &defined_symbol::section);
}

// A section that was discarded has no output section, or one that does not belong to the output
// file.
bool statement_printer::is_placed(const section_record& section) const {
  return section.output_section && section.output_section->owner == link_info_.output_file;
}

void statement_printer::print_statement_list(const script_statement_list& list) {
  for (const script_statement& statement : list)
    print_statement(statement);
}

// Prints up to `count` statements to stderr instead of the map; a negative count prints the whole
// list. The map file is put back on return.
void statement_printer::dprint_statement(const script_statement_list& list, int count) {
  const temporary_setting to_stderr(messages_.map_file, stderr);
  for (auto next = list.begin(); next != list.end() && count != 0; ++next, --count)
    print_statement(*next);
}

void statement_printer::print_statement(const script_statement& statement) {
  visit_statement(statement, [&](auto& record) { print(record); });
}

// The absolute output section has no heading, but its children are printed like any others.
void statement_printer::print(output_section_statement& statement) {
  if (&statement != &script_.abs_output_section())
    print_section_heading(statement);
  // Expressions in the children are folded relative to this section; the previous one is restored
  // on return.
  const temporary_setting inside(current_section_, statement.section);
  print_statement_list(statement.children);
}

void statement_printer::print_section_heading(output_section_statement& statement) {
  const section_record* section = statement.section;
  // A statement that got no section shows its name alone and leaves the counter where it was.
  if (!section) {
    messages_.minfo("\n%s\n", statement.name);
    return;
  }
  // The counter restarts at the section's address, which the statements inside build on.
  dot_ = section->vma;
  messages_.print_nl();
  messages_.print_column(statement.name, name_column_width);
  messages_.minfo("0x%V %W", section->vma, section->size);
  // The load address is shown just where it differs from the run address.
  if (section->lma != section->vma)
    messages_.minfo(" load address 0x%V", section->lma);
  if (statement.update_dot)
    evaluator_.fold_tree(*statement.update_dot, absolute_section(), dot_);
  messages_.print_nl();
}

void statement_printer::print(const assignment_statement& statement) {
  messages_.print_space(name_column_width);
  // For an assertion the condition alone is folded, so printing the map does not raise the
  // assertion again. Any other expression here must be an assignment, since the cast is not
  // tested.
  if (const auto* assertion = statement.expression->as<exp_assertion>())
    print_value(fold(*assertion->condition));
  else
    print_assigned_value(*statement.expression->as<exp_assignment>());
  messages_.print_space(name_column_width);
  exp_print_tree(statement.expression, messages_);
  messages_.print_nl();
}

// Folding "x = x + 1" again would count twice, so such a line shows the symbol's final value.
void statement_printer::print_assigned_value(const exp_assignment& assignment) {
  exp_node& source = *assignment.source;
  // The source is folded with the counter as it stood before this statement; an assignment to dot
  // moves it afterwards, for the lines that follow.
  exp_result result = fold(source);
  evaluator_.pass_assignment_to(assignment.destination);
  if (result && assignment.sets_dot())
    dot_ = result->address();

  // The fresh result is printed unless the symbol depends on itself. If "x = x + 1" left x at 5,
  // folding again would give 6, so the final 5 is read from the hash table and put in brackets. A
  // symbol that is not in the table is shown as unresolved.
  if (!result || assignment.sets_dot() || !scan_for_self_assignment(assignment.destination, source))
    print_value(result);
  else if (const link_hash_entry* symbol =
               link_info_.link_hash->lookup_followed(assignment.destination))
    messages_.minfo("[0x%V]", symbol->def_value + result->section->vma);
  else
    messages_.minfo("[unresolved]");
}

void statement_printer::print_value(const exp_result& result) {
  // The text for a missing value is padded with blanks, so that the expression behind it stays in
  // its column.
  if (result)
    messages_.minfo("0x%V", result->address());
  else
    messages_.minfo("*undef*           ");
}

// Asking for a map must not make a link fail.
exp_result statement_printer::fold(exp_node& tree) {
  // The setting lasts for this one fold and is then restored.
  const temporary_setting tolerant(evaluator_.tolerant, true);
  // Outside an output section the expression is folded against the absolute section.
  return evaluator_.fold_tree(tree, current_section_ ? *current_section_ : absolute_section(),
                              dot_);
}

void statement_printer::print(const input_file_statement& statement) {
  // Inputs without a name and files that the linker made itself get no line.
  if (!statement.file_name.empty() && !(statement.file && statement.file->has(LINKER_CREATED)))
    messages_.minfo("LOAD %s\n", statement.file_name);
}

void statement_printer::print(const address_statement& statement) {
  messages_.minfo("Address of section %s set to ", statement.section_name);
  exp_print_tree(statement.address, messages_);
  messages_.print_nl();
}

void statement_printer::print(const wild_statement& statement) {
  std::string specs;
  // Specs are joined by single blanks, with none before the first.
  for (const wildcard_spec& spec : statement.section_specs)
    specs += concat({specs.empty() ? "" : " ", spec_text(spec)});
  // A missing file pattern is written as "*". The input sections that the statement gathered
  // follow as its children.
  messages_.minfo(statement.file_names_sorted ? " SORT(%s)(%s)\n" : " %s(%s)\n",
                  statement.file_pattern ? statement.file_pattern->text() : "*", specs);
  print_statement_list(statement.children);
}

void statement_printer::print(const input_section_statement& statement) {
  const section_record& section = *statement.section;
  // A section that was not placed is shown at the current counter with size 0. Its symbols are
  // left out and the counter stays.
  if (!is_placed(section)) {
    print_section_line(section, dot_, 0);
    return;
  }
  // If one overlay member ends at 0x1200 and the next at 0x1080, the counter stays at 0x1200.
  print_section_line(section, section.output_address(), section.size);
  print_symbols(section);
  // The members of an overlay share addresses; the counter stays behind the largest.
  dot_ = std::max(dot_, section.output_address() + section.size);
}

// Unlike an unplaced input in the tree, a discarded section is shown with its real size.
void statement_printer::print_discarded_section(const section_record& section) {
  print_section_line(section, dot_, section.size);
}

void statement_printer::print_section_line(const section_record& section, uint64_t address,
                                           uint64_t size) {
  // The line is put together in a buffer that is reused from call to call, and written in one
  // piece.
  line_.clear();
  append_column(line_, concat({" ", section.name}), name_column_width);
  line_ += "0x";
  append_address(line_, address);
  line_ += ' ';
  append_size(line_, size);
  line_ += ' ';
  line_ += display_name(*section.owner);
  line_ += '\n';
  messages_.print_text(line_);
  // If relaxing changed the size, a second line gives the old one, indented by 16 + 19 = 35
  // columns so that it stands under the size above.
  if (section.rawsize != 0 && section.rawsize != size) {
    messages_.print_space(name_column_width + address_column_width);
    messages_.minfo("%W (size before relaxing)\n", section.rawsize);
  }
}

// Returns the run of symbols_ that belongs to the section, empty if there is none. The span refers
// to the stored symbols themselves, so the caller can reorder them in place.
std::span<statement_printer::defined_symbol> statement_printer::symbols_of(
    const section_record& section) {
  const auto of_section = [&](const defined_symbol& defined) {
    return defined.section == &section;
  };
  // When sections are asked for in sorted order, the wanted run begins where the last one ended,
  // and no search is needed. The bounds are tested first, and the element before must belong to
  // another section, or the cursor could stand in the middle of a run.
  const bool starts_next_group = next_group_ < symbols_.size() &&
                                 of_section(symbols_[next_group_]) &&
                                 (next_group_ == 0 || !of_section(symbols_[next_group_ - 1]));
  auto first = symbols_.begin() + next_group_;
  auto last = first;
  if (starts_next_group) {
    last = std::find_if_not(first, symbols_.end(), of_section);
  } else {
    // Not equal_range, whose subrange one of the compilers cannot yet make with this library.
    first = std::ranges::lower_bound(symbols_, &section, std::less{}, &defined_symbol::section);
    // The search for the end starts at the run's first symbol. For a section without symbols both
    // ends meet.
    last = std::ranges::upper_bound(first, symbols_.end(), &section, std::less{},
                                    &defined_symbol::section);
  }
  // Updated after either way of finding the run, so that the next call can try the short way
  // again.
  next_group_ = last - symbols_.begin();
  return {first, last};
}

void statement_printer::print_symbols(const section_record& section) {
  const std::span<defined_symbol> in_section = symbols_of(section);
  // Sorting by value happens inside the run, so the order by section that symbols_of needs is
  // kept. With reduced memory use the symbols stay in the order of the hash table.
  if (!link_info_.reduce_memory_overheads)
    std::ranges::stable_sort(in_section, {}, &defined_symbol::value);
  for (const defined_symbol& defined : in_section) {
    line_.assign(name_column_width, ' ');
    line_ += "0x";
    // Symbol values are relative to their input section, so its output address is added.
    append_address(line_, section.output_address() + defined.value);
    line_.append(name_column_width, ' ');
    line_ += messages_.symbol_text(defined.name);
    line_ += '\n';
    messages_.print_text(line_);
  }
}

void statement_printer::print(const object_symbols_statement&) {
  messages_.minfo(" CREATE_OBJECT_SYMBOLS\n");
}

void statement_printer::print(const fill_statement& statement) {
  messages_.minfo(" FILL mask 0x%s\n", hex_bytes(statement.fill));
}

// Returns the address of an item and moves the counter behind it. In a section at 0x1000, an item
// of 4 bytes at offset 0x10 gives 0x1010 and leaves the counter at 0x1014. Without a section the
// offset itself is the address. Callers use it among the arguments of the line they print, so the
// counter moves even though they do not touch it.
uint64_t statement_printer::pass_over(const section_record* section, uint64_t offset,
                                      uint64_t size) {
  uint64_t address = offset + (section ? section->vma : 0);
  dot_ = address + size;
  return address;
}

void statement_printer::print(const data_statement& statement) {
  uint64_t size = size_of(statement.kind);
  messages_.print_space(name_column_width);
  messages_.minfo("0x%V %W %s 0x%v",
                  pass_over(statement.output_section, statement.output_offset, size), size,
                  spelling_of(token_of(statement.kind)), statement.value);
  // A plain number would just repeat the value already printed; any other expression is added as
  // written.
  if (!statement.expression->as<exp_number>()) {
    messages_.print_space();
    exp_print_tree(statement.expression, messages_);
  }
  messages_.print_nl();
}

void statement_printer::print(const reloc_statement& statement) {
  uint64_t size = oxl_get_reloc_size(*statement.kind);
  messages_.print_space(name_column_width);
  messages_.minfo("0x%V %W RELOC %s ",
                  pass_over(statement.output_section, statement.output_offset, size), size,
                  statement.kind->name);
  // The target is a symbol name or, without one, a section, which must then be set. The addend
  // follows the plus sign as an expression.
  messages_.minfo("%s+", statement.name ? *statement.name : statement.section->name);
  exp_print_tree(statement.addend_expression, messages_);
  messages_.print_nl();
}

void statement_printer::print(const target_statement& statement) {
  messages_.minfo("TARGET(%s)\n", statement.target);
}

void statement_printer::print(const output_statement& statement) {
  messages_.minfo("OUTPUT(%s", statement.name);
  // vklang_open_output stores its choice here, so the format appears even if the script did not
  // name one.
  if (script_.output_target)
    messages_.minfo(" %s", *script_.output_target);
  messages_.minfo(")\n");
}

// Padding is not written in the script, so it gets a label of its own in the name column.
void statement_printer::print(const padding_statement& statement) {
  messages_.print_column(" *fill*", name_column_width);
  messages_.minfo("0x%V %W %s\n",
                  pass_over(statement.output_section, statement.output_offset, statement.size),
                  statement.size, hex_bytes(statement.fill));
}

// The group's files are printed between the two marker lines.
void statement_printer::print(const group_statement& statement) {
  messages_.minfo("START GROUP\n");
  print_statement_list(statement.children);
  messages_.minfo("END GROUP\n");
}

void statement_printer::print(const insert_statement& statement) {
  messages_.minfo(
      "INSERT %s %s\n",
      spelling_of(statement.side == insert_side::before ? token_kind::BEFORE : token_kind::AFTER),
      statement.section_name);
}

void statement_printer::print(const constructors_statement&) {
  // An empty list prints nothing, not even the keyword.
  if (script_.constructor_list.empty())
    return;
  messages_.minfo(script_.constructors_sorted ? " SORT (CONSTRUCTORS)\n" : " CONSTRUCTORS\n");
  // The list belongs to the script and not to the statement, so each CONSTRUCTORS statement prints
  // the same one.
  print_statement_list(script_.constructor_list);
}

}  // namespace marlkit::vk
