/*
 * Carries out the directives that define, purge and leave macros and that repeat blocks, and
 * expands macro calls. Blocks are collected by buffer_and_nest, which takes input lines up to the
 * matching closing word. A macro's body is kept in macro_hash_ for try_macro to expand at a call,
 * while a repeated block is expanded at once; both results go back through
 * input.include_expansion. Operands must be copied before the block is collected, since collecting
 * moves the input on.
 */
#include "assembler/directives/macro_directives.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "assembler/directives/macro_arguments.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view macro_openers[] = {"MACRO"};
constexpr std::string_view repeat_openers[] = {"IRPC", "IRP", "IREPC",  "IREP",
                                               "REPT", "REP", "MREPEAT"};
constexpr std::string_view end_of_macro = "ENDM";
constexpr std::string_view end_of_repeat = "ENDR";

// Applies only to repeats that insert a counter. The largest number inserted is then 9'999'999,
// which is seven digits a copy.
constexpr int64_t most_counted_copies = 10'000'000;

// Returns how much of the line the labels take, up to the last colon.
size_t skip_labels(macro_scanner& line) {
  // For `a: b: .endm` the result is 5, the length of `a: b:`, and the scanner is left at `.endm`.
  size_t size = line.rest().size();
  size_t skipped = 0;
  for (;;) {
    line.skip_white();
    std::string_view before = line.rest();
    bool named = !line.get_name().empty();
    line.skip_white();
    if (!named || !line.accept(':')) {
      line.resume_at(before);
      return skipped;
    }
    skipped = size - line.rest().size();
  }
}

// `a,,b` gives three values, the middle one empty, because one comma is passed at a time. A comma
// at the very end adds none.
std::vector<std::string> irp_values(macro_scanner& list) {
  std::vector<std::string> values;
  for (; !list.at_end(); list.skip_comma())
    values.push_back(list.get_any_string());
  return values;
}

// `"a b"` gives a, a blank and b; without the quotes it gives a and b. A quote with only blanks
// after it ends the list, while an earlier one is an item itself and switches whether blanks
// count.
std::vector<std::string> irp_characters(macro_scanner& list) {
  std::vector<std::string> values;
  bool in_quotes = list.accept('"');
  while (!list.at_end()) {
    std::string_view character = list.take();
    if (character == "\"") {
      if (list.rest().find_first_not_of(" \t") == std::string_view::npos)
        break;
      in_quotes = !in_quotes;
    }
    values.emplace_back(character);
    if (!in_quotes)
      list.skip_white();
  }
  return values;
}

}  // namespace

// The evaluator given to syntax_ captures `this`, as do the rows, so the object must stay at one
// address.
macro_directives::macro_directives(const directive_context& context,
                                   const directive_table& directives, conditionals& conditions)
    : directive_group(context),
      directives_(directives),
      conditions_(conditions),
      syntax_{chosen, cursor, [this](std::string_view text) { return macro_expr(text); }} {}

pseudo_op_rows macro_directives::rows() {
  return {
      {"macro", [this] { s_macro(); }},
      {"endm", [this] { s_bad_end('m', ".macro"); }},
      {"purgem", [this] { s_purgem(); }},
      {"exitm", [this] { s_mexit(); }},
      {"mexit", [this] { s_mexit(); }},
      {"rep", [this] { s_rept(); }},
      {"rept", [this] { s_rept(); }},
      {"irp", [this] { s_irp(irp_items::values); }},
      {"irep", [this] { s_irp(irp_items::values); }},
      {"irpc", [this] { s_irp(irp_items::characters); }},
      {"irepc", [this] { s_irp(irp_items::characters); }},
      {"endr", [this] { s_bad_end('r', ".rept, .irp, or .irpc"); }},
      {"altmacro", [this] { s_altmacro(true); }},
      {"noaltmacro", [this] { s_altmacro(false); }},
  };
}

// The view need not end in a null, so the cursor reads a terminated copy. The length is how far
// the cursor moved in that copy, and is worked out before the copy is destroyed. A value that is
// not constant is reported, yet its add_number is still returned.
evaluated_text macro_directives::macro_expr(std::string_view text) {
  const std::string terminated(text);
  substitute_text reading(cursor, terminated);
  expression value = read_expression(PARSE_EVALUATE);
  if (!value.is_constant())
    diag.bad("%s", tr("% operator needs absolute expression"));
  return {.value = value.add_number,
          .length = static_cast<size_t>(cursor.position() - terminated.data())};
}

// The end of the statement stays, and becomes the first character of the body.
std::string macro_directives::take_operands() {
  std::string operands(cursor.position(), cursor.find_end_of_line());
  cursor.advance(operands.size());
  return operands;
}

// Collects statements up to the matching closing word. None when the input ends first.
std::optional<std::string> macro_directives::buffer_and_nest(const block_words& words) {
  std::string body;
  size_t depth = 1;
  // get_line() appends to the body, so `start` marks the newest line. The scanner is made anew
  // each time because appending can move the text.
  for (size_t start = 0; char terminator = input.get_line(body); start = body.size()) {
    macro_scanner line(std::string_view(body).substr(start), syntax_);
    size_t labels_length = skip_labels(line);
    if (line.accept('.') || syntax_.mri()) {
      std::string_view word = line.get_name();
      auto is_word = [&](std::string_view keyword) { return equals_ignoring_case(word, keyword); };
      // In `.rept`, `.rept`, `.endr`, `.endr` the first word is the directive being carried out;
      // the others take the depth from 1 to 2, 1 and 0.
      if (std::ranges::any_of(words.opening, is_word)) {
        ++depth;
      } else if (is_word(words.closing) && --depth == 0) {
        // Labels before the closing word stay in the body: `done: .endm` leaves `done:`.
        body.resize(start + labels_length);
        return body;
      }
    }
    body += terminator;
  }
  return std::nullopt;
}

void macro_directives::s_macro() {
  macro_definition macro;
  macro.place = diag.where();
  std::string operands = take_operands();
  // Collected before the heading is checked, so that a faulty heading still uses up its block
  // instead of leaving the body to be assembled as ordinary statements.
  std::optional<std::string> body = buffer_and_nest({macro_openers, end_of_macro});

  std::optional<std::string_view> label;
  // The label names the macro and not a place in the output, so it becomes the absolute value 0.
  if (asm_symbol* line_label = statement.line_label) {
    label = line_label->name;
    line_label->set_segment(absolute_section());
    line_label->set_value(0);
    line_label->set_frag(symbols.zero_address_frag);
  }
  if (!parse_macro_heading(macro, operands, label, syntax_, diag))
    return;
  if (!body)
    return diag.bad_where(macro.place, "unexpected end of file in macro `%s' definition",
                          macro.name);
  macro.body = std::move(*body);
  define_macro(std::move(macro));
}

void macro_directives::define_macro(macro_definition macro) {
  const std::string name = macro.name;
  const source_place place = macro.place;
  // The first definition stands until .purgem removes it.
  if (macro_hash_.contains(name)) {
    diag.bad_where(place, "Macro `%s' was already defined", name);
    return;
  }
  macro_hash_[name] = std::move(macro);
  if (name.starts_with('.') && directives_.find(std::string_view(name).substr(1)))
    diag.warn_where(place, "attempt to redefine pseudo-op `%s' ignored", name);
}

// The macro that a statement calls, if any.
const macro_definition* macro_directives::check_macro(std::string_view text) const {
  std::string_view name = macro_scanner(text, syntax_).get_name();
  auto found = macro_hash_.find(name);
  if (found == macro_hash_.end() && syntax_.mri()) {
    // The dot of a qualifier would pass for part of the name.
    found = macro_hash_.find(name.substr(0, name.find('.', 1)));
  }
  return found == macro_hash_.end() ? nullptr : &found->second;
}

// Once a macro matches, the result is true even if the call is faulty. The input then gets
// whatever was expanded before the fault, perhaps nothing.
bool macro_directives::try_macro(std::string_view text) {
  const macro_definition* macro = check_macro(text);
  if (!macro)
    return false;
  // A carriage return ends the arguments. Taking the macro's own name off `move.w d0` leaves `.w
  // d0`, so an MRI qualifier can still be read.
  text = text.substr(0, text.find('\r')).substr(macro->name.size());

  std::string expansion;
  macro_arguments arguments(*macro);
  // The number rises only after a complete expansion: the first call sees 0 for `\@`, and a failed
  // call uses up no number.
  if (arguments.parse(text, syntax_, diag) &&
      macro_expand_body(expansion, arguments, body_kind::macro, counters_, syntax_, diag))
    ++counters_.macro_number;
  input.include_expansion(expansion);
  return true;
}

void macro_directives::s_purgem() {
  if (!cursor.is_it_end_of_statement()) {
    do {
      std::string name = lower_case(cursor.read_name());
      if (macro_hash_.erase(name) == 0)
        diag.warn("Attempt to purge non-existant macro `%s'", name);
    } while (accept_comma());
  }
  cursor.demand_empty_rest_of_line();
}

void macro_directives::s_mexit() {
  if (input.macro_nest() > 0) {
    end_repeat();
  } else {
    diag.warn("ignoring macro exit outside a macro definition.");
    cursor.demand_empty_rest_of_line();
  }
}

void macro_directives::end_repeat(int extra) {
  // This needs the nesting level as it is before any expansion is left. An `extra` of 2 then
  // leaves three, or fewer if the nesting runs out.
  conditions_.cond_exit_macro(input.macro_nest());
  for (int ended = 0; ended <= extra && input.macro_nest() > 0; ++ended)
    input.leave_expansion();
}

void macro_directives::s_rept() {
  do_repeat_with_expander(parser.get_absolute_expression(), "REPT", {});
}

void macro_directives::do_repeat_with_expander(int64_t count, std::string_view opening_word,
                                               std::string_view counter) {
  std::optional<std::string> block = buffer_and_nest({repeat_openers, end_of_repeat});
  if (!block) {
    diag.bad("%s without %s", opening_word, end_of_repeat);
    return;
  }
  const std::string& body = *block;
  // A negative count makes no copies. Neither does an empty body, which spares a long loop that
  // would add nothing.
  count = body.empty() ? 0 : std::max<int64_t>(count, 0);
  // Searching for an empty string would find it at 0, so a missing counter is turned into npos.
  size_t counter_at = counter.empty() ? std::string::npos : body.find(counter);
  bool counted = counter_at != std::string::npos;
  if (counted && count > most_counted_copies) {
    diag.bad("repeat count %ld is too large for %s", count, counter);
    return;
  }

  check_expansion_size(body.size(), static_cast<uint64_t>(count), diag);
  std::string expansion;
  expansion.reserve(body.size() * static_cast<size_t>(count));
  while (count-- > 0) {
    // Without a counter this copies the whole body, as counter_at is npos. With one, the count
    // already lowered is put in its place: three copies get 2, 1 and 0.
    expansion.append(body, 0, counter_at);
    if (counted) {
      append_decimal(expansion, count);
      expansion.append(body, counter_at + counter.size());
    }
  }
  input.include_expansion(expansion);
}

void macro_directives::s_irp(irp_items items) {
  // The argument is evaluated first, so the operands are off the input before expand_irp collects
  // the block.
  input.include_expansion(expand_irp(items, take_operands()));
}

// The block is expanded like a macro with one formal, once for each item.
std::string macro_directives::expand_irp(irp_items items, std::string_view operands) {
  macro_definition block;
  block.place = diag.where();
  std::optional<std::string> body = buffer_and_nest({repeat_openers, end_of_repeat});
  if (!body) {
    diag.bad_where(block.place, "unexpected end of file in irp or irpc");
    return {};
  }
  block.body = std::move(*body);
  macro_scanner list(operands, syntax_);
  list.skip_white();
  if (!list.at_name()) {
    diag.bad_where(block.place, "missing model parameter");
    return {};
  }
  block.add_formal({.name = std::string(list.get_name())});
  list.skip_comma();

  // An empty list still expands the block once, with an empty value.
  std::vector<std::string> values{""};
  if (!list.at_end())
    values = items == irp_items::values ? irp_values(list) : irp_characters(list);

  std::string expansion;
  macro_arguments arguments(block);
  for (const std::string& value : values) {
    // The one formal gets a new value each round, and the copies build up in one text. A fault
    // ends the loop but keeps the earlier copies.
    arguments.set(0, value);
    if (!macro_expand_body(expansion, arguments, body_kind::repeat, counters_, syntax_, diag))
      break;
  }
  return expansion;
}

// buffer_and_nest uses up the closing words of the blocks it collects, so one that is carried out
// as a statement has no block to end.
void macro_directives::s_bad_end(char last_letter, std::string_view opening) {
  diag.warn(".end%c encountered without preceeding %s", last_letter, opening);
  cursor.demand_empty_rest_of_line();
}

void macro_directives::s_altmacro(bool alternate) {
  cursor.demand_empty_rest_of_line();
  chosen.flag_macro_alternate = alternate;
}

}  // namespace marlkit::qs
