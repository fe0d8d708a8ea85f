/*
 * Writes stab debugging entries, either as spelled out in .stabs, .stabn, .stabd and .xstabs
 * statements or generated to describe the assembler source itself. Both ways meet in
 * begin_entry(), after which the caller emits the value field, and a saved_section brings back the
 * section that was current. The name set by .func lasts until .endfunc, and in between line
 * entries are expressed relative to it. Generated entries share the last file and line, which
 * suppress repeats, and counters that keep their labels distinct.
 */
#include "assembler/directives/stab_directives.h"

#include <utility>

#include "assembler/expr/local_labels.h"
#include "objfile/core/stab_entry.h"
#include "support/paths.h"

namespace marlkit::qs {

pseudo_op_rows stab_directives::rows() {
  return {
      {"stabs", [this] { s_stab_generic(stab_kind::with_string, default_stab_section); }},
      {"stabn", [this] { s_stab_generic(stab_kind::with_number, default_stab_section); }},
      {"stabd", [this] { s_stab_generic(stab_kind::at_dot, default_stab_section); }},
      {"xstabs", [this] { s_xstab(); }},
      {"func", [this] { s_func(); }},
      {"endfunc", [this] { s_endfunc(); }},
  };
}

void stab_directives::s_xstab() {
  std::optional<std::string> section_name = cursor.demand_copy_C_string();
  if (!section_name)
    return;
  if (!accept_comma())
    return reject("comma missing in .xstabs");
  // From here on the statement reads like .stabs, but its entry goes to the named section.
  s_stab_generic(stab_kind::with_string, *section_name);
}

void stab_directives::s_stab_generic(stab_kind kind, std::string_view section_name) {
  std::optional<std::string> text = "";
  if (kind == stab_kind::with_string) {
    text = cursor.demand_copy_C_string();
    if (!text || !expect_comma(kind))
      return;
  }
  std::optional<stab_fields> fields = read_numbers(kind);
  if (!fields)
    return;
  fields->text = *text;

  // The symbol for the present location has to be made before begin_entry(), which moves on to the
  // stab section.
  asm_symbol* dot = kind == stab_kind::at_dot ? &symbols.temp_new_now() : nullptr;
  saved_section restore(sections);
  begin_entry(section_name, *fields);
  // Except for .stabd, the value is still unread at this point and is parsed only now, after the
  // entry has been begun.
  emitter_.emit_expr(dot ? expression::symbol(*dot) : read_expression(), stab_value_size);
  end_operands();
}

// Up to the value, if the kind has one. None when the statement was given up.
std::optional<stab_fields> stab_directives::read_numbers(stab_kind kind) {
  stab_fields fields;
  fields.type = parser.get_absolute_expression();
  if (!expect_comma(kind))
    return std::nullopt;
  fields.other = parser.get_absolute_expression();
  if (!expect_comma(kind))
    return std::nullopt;
  fields.description = parser.get_absolute_expression();
  check_description(kind, fields.description);
  // .stabd ends with the description. The other kinds need one more comma, and the value behind it
  // is left for the caller.
  if (kind != stab_kind::at_dot && !expect_comma(kind))
    return std::nullopt;
  return fields;
}

// On failure the warning is given and the line used up, so a caller has only to return.
bool stab_directives::expect_comma(stab_kind kind) {
  if (accept_comma())
    return true;
  diag.warn(".stab%c: missing comma", kind);
  cursor.ignore_rest_of_line();
  return false;
}

void stab_directives::check_description(stab_kind kind, int64_t description) {
  // Signed and unsigned 16-bit readings both pass, -32768 to 65535. The entry is written even
  // after the warning, which for 65536 shows 10000 in hexadecimal.
  if (description < INT16_MIN || description > UINT16_MAX)
    diag.warn(".stab%c: description field '%x' too big, try a different debug format", kind,
              static_cast<uint32_t>(description));
}

void stab_directives::begin_entry(std::string_view section_name, const stab_fields& fields) {
  // The listing follows the same entries, so file and line changes reach it from written and
  // generated stabs alike.
  if (fields.type == N_SO || fields.type == N_SOL)
    listing.listing_source_file(fields.text);
  else if (fields.type == N_SLINE)
    listing.listing_source_line(static_cast<uint32_t>(fields.description));
  begin_stab_entry(sections, section_name, fields, tracker);
}

void stab_directives::s_func() {
  if (function_label_)
    return reject(".endfunc missing for previous .func");
  std::string_view name = cursor.read_name();
  // An explicit second operand is taken as the label unchanged. Otherwise the label is the name
  // with the target's leading character, if it has one: with "_", main becomes _main.
  if (accept_comma()) {
    function_label_ = cursor.read_name();
  } else {
    function_label_ = name;
    if (char prefix = output.target->symbol_leading_char)
      function_label_->insert(0, 1, prefix);
  }
  // The label must be set by now, as stabs_generate_asm_func() dereferences it without a check.
  if (generates_stabs())
    stabs_generate_asm_func(name);
  cursor.demand_empty_rest_of_line();
}

void stab_directives::s_endfunc() {
  if (!function_label_)
    return reject("missing .func");
  if (generates_stabs())
    stabs_generate_asm_endfunc();
  // Cleared only after the closing entry, which still subtracts this label.
  function_label_.reset();
  cursor.demand_empty_rest_of_line();
}

// `value` is the text of an expression.
void stab_directives::generate(const stab_fields& fields, const std::string& value) {
  check_description(fields.type == N_SLINE ? stab_kind::with_number : stab_kind::with_string,
                    fields.description);
  // Points the cursor at `value`, so that read_expression() below parses it as if it stood in the
  // source.
  substitute_text reading(cursor, value);
  saved_section restore(sections);
  begin_entry(default_stab_section, fields);
  emitter_.emit_expr(read_expression(), stab_value_size);
}

void stab_directives::stabs_generate_asm_file() {
  // The directory goes out as an entry of its own ahead of the file, marked by its trailing slash.
  if (chosen.use_zep_debug_info_extensions)
    generate_asm_file(N_SO, chosen.debug_prefix_maps.remap_debug_filename(getpwd()) + '/');
  generate_asm_file(N_SO, tracker.file_name(diag.where().file));
}

void stab_directives::generate_asm_file(int64_t type, std::string_view name) {
  if (last_file_ == name)
    return;
  last_file_ = name;
  std::string label = format("%sF%d", temporary_symbol_name, file_labels_++);
  generate({.text = name, .type = type}, label);
  // The entry refers to the label before it exists. It is defined only now, when generate() has
  // returned to the original section, so that it marks the place there.
  symbols.colon(label);
}

void stab_directives::stabs_generate_asm_lineno() {
  source_place place = diag.where();
  // Stores the new place and compares the old one in a single step, so several statements on one
  // line yield one entry.
  if (std::exchange(last_line_, place) == place)
    return;
  // A change of file must be announced before the line, which would otherwise be counted in the
  // previous file.
  generate_asm_file(N_SOL, tracker.file_name(place.file));

  // Inside a function a line's address counts from the function's start.
  std::string label = format("%sL%d", temporary_symbol_name, line_labels_++);
  generate({.type = N_SLINE, .description = place.line},
           function_label_ ? concat({label, "-", *function_label_}) : label);
  symbols.colon(label);
}

void stab_directives::stabs_generate_asm_func(std::string_view name) {
  // The function entry's "F1" refers to type 1, so its definition as void has to come first, and
  // once is enough.
  if (!std::exchange(void_type_emitted_, true))
    generate({.text = "void:t1=1", .type = N_LSYM}, "0");
  std::string text = concat({name, ":F1"});
  generate({.text = text, .type = N_FUN, .description = int64_t{diag.where().line} + 1},
           *function_label_);
}

void stab_directives::stabs_generate_asm_endfunc() {
  std::string label = format("%sendfunc%d", temporary_symbol_name, end_labels_++);
  symbols.colon(label);
  // An entry without a name closes the function, and its value is the function's length, end label
  // minus start label.
  generate({.type = N_FUN}, concat({label, "-", *function_label_}));
}

}  // namespace marlkit::qs
