/*
 * Reads source text one statement at a time and sends each to the code that handles its kind. The
 * first character after blanks tells empty statements, comments, names and numbered labels apart;
 * what follows a name then separates labels, assignments, directives and instructions. A label
 * ends its statement at once, so more can follow it on the same line. These steps share one
 * cursor, and the last named label of a line stays in the statement state, where later padding can
 * still move it.
 */
#include "assembler/directives/statement_reader.h"

#include <algorithm>
#include <utility>

#include "support/ascii.h"
#include "support/temporary_setting.h"

namespace marlkit::qs {

statement_reader::statement_reader(const directive_context& context,
                                   const directive_table& directives, core_directives& core,
                                   instruction_assembler& instructions)
    : directive_group(context), directives_(directives), core_(core), instructions_(instructions) {
  input.set_observer(this);
  if (chosen.flag_mri)
    cursor.allow_in_names('?');
}

void statement_reader::read_a_source_file(const std::string& name) {
  input.new_file(name);
  listing.input_name = name;
  listing.listing_newline();
  dependencies.register_dependency(name);
  if (core_.stabs.generates_stabs())
    core_.stabs.stabs_generate_asm_file();

  while (input.next_buffer()) {
    while (!cursor.at_limit())
      read_statement();
  }
  input.close();
}

void statement_reader::file_ended() {
  listing.listing_newline();
}

void statement_reader::expansion_ended(int macro_nest) {
  core_.conditions.cond_finish_check(macro_nest);
}

// A label counts as a statement, so the cursor may be in the middle of a line.
void statement_reader::read_statement() {
  // The character before the cursor tells whether a line begins here, so a buffer needs a readable
  // one before its first character.
  if (is_end_of_line(cursor.position()[-1]))
    start_line();
  while (is_blank(cursor.peek()) || cursor.peek() == '\f')
    cursor.advance();

  // Comments are taken before ignore_input is asked, so "#APP" is honoured even where conditions
  // suppress the statements around it.
  char first = cursor.peek();
  if (cursor.at_end_of_statement())
    cursor.next();
  else if (first == line_comment_char)
    read_unscrubbed_comment();
  else if (core_.conditions.ignore_input())
    skip_statement();
  else if (cursor.is_name_beginner(first))
    read_named_statement();
  else if (!is_digit(first) || !read_numbered_label())
    cursor.demand_empty_rest_of_line();
}

// Respelling comes first, so that the listing shows the changed text. A newline moves the line
// counters; other ends of line only start a new statement and forget the label.
void statement_reader::start_line() {
  respell_line();
  if (cursor.position()[-1] == '\n')
    tracker.bump_line_counters();
  statement.line_label = nullptr;
  if (listing.active())
    list_statement();
}

void statement_reader::respell_line() {
  const std::string_view text(cursor.position(), cursor.limit());
  for (const respelled_char& respelled : instructions_.md_start_line(text))
    *input.writable(text.data() + respelled.offset) = respelled.now;
}

void statement_reader::list_statement() {
  if (!chosen.lists(list_macro_expansions) || input.macro_nest() == 0)
    return listing.listing_newline();
  // At macro depth 2 the listed text begins with ">> ".
  std::string text(static_cast<size_t>(input.macro_nest()), '>');
  text += ' ';
  text.append(cursor.position(), cursor.find_end_of_line());
  listing.listing_newline(std::move(text));
}

void statement_reader::read_named_statement() {
  std::string_view name = cursor.read_name();
  if (cursor.accept(':')) {
    statement.line_label = &symbols.colon(name);
    cursor.skip_blank();
    return;
  }
  // Steps over a single blank, as in "x = 1", so that the test below finds the "=".
  if (is_blank(cursor.peek()) && cursor.peek(1) == '=')
    cursor.advance();
  if (cursor.peek() == '=')
    return core_.symbols.read_assignment(name);

  // Labels and assigned names have left by now and keep their case. Here "MOV" becomes "mov" in
  // the buffer itself, so a macro call sees the lower-case name too.
  std::ranges::transform(name, input.writable(name.data()), to_lower);
  if (name.front() == '.')
    run_directive(name);
  else
    assemble_instruction(name);
}

void statement_reader::run_directive(std::string_view name) {
  const pseudo_op_entry* directive = directives_.find(name.substr(1));
  // An unknown name may still be a macro call, and is aligned like a directive that needs an even
  // address before it is tried.
  if (!directive || directive->needs == address_need::even)
    align_after_odd_bytes();
  if (!directive) {
    if (!core_.macros.try_macro(take_statement_from(name.data())))
      diag.bad("unknown pseudo-op: `%s'", name);
    return;
  }
  if (is_blank(cursor.peek()))
    cursor.advance();
  directive->handler();
}

void statement_reader::assemble_instruction(std::string_view name) {
  std::string_view text = take_statement_from(name.data());
  if (core_.stabs.generates_stabs())
    core_.stabs.stabs_generate_asm_lineno();
  if (core_.macros.macro_defined() && core_.macros.try_macro(text))
    return;
  align_after_odd_bytes();

  // The character behind the statement is overwritten only while this statement is assembled, as
  // the input still needs it.
  char& end = *input.writable(text.data() + text.size());
  const temporary_setting terminated(end, '\0');
  substitute_text reading(cursor, text);
  instructions_.md_assemble(text);
}

// Leaves the cursor behind the end of the statement.
std::string_view statement_reader::take_statement_from(const char* start) {
  const char* end = cursor.find_end_of_line();
  cursor.seek(end);
  cursor.next();
  return {start, end};
}

void statement_reader::skip_statement() {
  take_statement_from(cursor.position());
}

// "1:" or "1$:". The cursor stays where it is when the digits are no label.
bool statement_reader::read_numbered_label() {
  // For "12$:" the number is 12 and the length grows from 2 to 3, so the cursor moves by 4.
  uint64_t number = 0;
  size_t length = 0;
  for (; is_digit(cursor.peek(length)); ++length)
    number = number * 10 + static_cast<uint64_t>(cursor.peek(length) - '0');
  bool is_dollar_label = cursor.peek(length) == '$';
  if (is_dollar_label)
    ++length;
  if (cursor.peek(length) != ':')
    return false;
  cursor.advance(length + 1);

  local_labels& labels = symbols.labels;
  if (is_dollar_label) {
    if (labels.dollar_label_defined(number))
      diag.fatal("label \"%d$\" redefined", number);
    labels.define_dollar_label(number);
    symbols.colon(labels.dollar_label_name(number, label_instance::current));
  } else {
    // Numbers without "$" may be defined again: each definition starts a new instance, which must
    // be counted before the current name is asked for.
    labels.fb_label_instance_inc(number);
    symbols.colon(labels.fb_label_name(number, label_instance::current));
  }
  return true;
}

// Compilers mark the hand-written parts of their output, which do need scrubbing, with "#APP".
void statement_reader::read_unscrubbed_comment() {
  std::string_view line = cursor.rest_of_line();
  cursor.advance(line.size());
  if (cursor.accept('\n') && line == "#APP")
    input.include_app_block();
}

void statement_reader::align_after_odd_bytes() {
  // The exchange also clears the request, so the padding is added once. A label already set on
  // this line would be left in front of the padding, hence its new value below.
  if (!std::exchange(statement.mri_pending_align, false))
    return;
  core_.space.do_align(1);
  if (statement.line_label)
    symbols.set_value_now(*statement.line_label);
}

}  // namespace marlkit::qs
