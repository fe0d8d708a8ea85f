/*
 * Turns .loc statements, or the places of the instructions themselves, into line entries grouped
 * by section and subsection. A .loc only fills `current_` and marks it as waiting; the next
 * instruction, label or .loc turns it into an entry and clears the parts that hold for one entry
 * only. Once .file or .loc is accepted, generated lines are switched off, and from then on `where`
 * answers from `current_`.
 */
#include "assembler/debug/dwarf_line_table.h"

#include "support/ascii.h"

namespace marlkit::qs {

dwarf_line_table::dwarf_line_table(line_cursor& cursor, expression_parser& parser,
                                   symbol_table& symbols, const current_location& here,
                                   options& settings, diagnostics& diag)
    : cursor_(cursor),
      parser_(parser),
      symbols_(symbols),
      here_(here),
      options_(settings),
      diag_(diag) {}

// ---- Entries

line_position dwarf_line_table::where() {
  if (!generates_lines())
    return current_;

  const source_place place = diag_.where();
  // Instructions mostly follow others from the same file, so the number is looked up only when the
  // file changes.
  if (place.file != source_file_) {
    source_file_ = place.file;
    source_file_number_ =
        static_cast<uint32_t>(files_.get_filenum(diag_.tracker().file_name(place.file)));
  }
  // Generated positions take just the isa and discriminator from `current_`; column and marks keep
  // their defaults.
  return {.file = source_file_number_,
          .line = place.line,
          .isa = current_.isa,
          .discriminator = current_.discriminator};
}

subsection_lines& dwarf_line_table::current_lines() {
  // A new section gets a null pointer here, which the reference then lets us fill in. The pointers
  // stay valid because a deque does not move its elements when it grows at the end.
  section_lines*& lines = by_section_[here_.now_seg];
  if (!lines)
    lines = &sections_.emplace_back(section_lines{.section = here_.now_seg});
  return lines->subsections[here_.now_subseg];
}

void dwarf_line_table::record_instruction(frag& fragment, uint64_t offset) {
  // The position is copied first, since consuming clears its marks and discriminator.
  const line_position position = where();
  consume_line_info();
  // Several instructions from one source line need one generated entry. Entries from .loc are kept
  // even if they repeat the line.
  const bool repeats_line = position.file == previous_.file && position.line == previous_.line;
  if (position.file == 0 || position.line == 0 || (generates_lines() && repeats_line) ||
      here_.in_absolute_section())
    return;

  previous_ = position;
  subsection_lines& lines = current_lines();
  // Only the first entry of a subsection gets a symbol.
  if (!lines.first_label)
    lines.first_label = &symbols_.temp_new(*here_.now_seg, offset, fragment);
  lines.entries.push_back({{&fragment, offset}, position});
}

void dwarf_line_table::label_defined(asm_symbol& label) {
  if (!loc_mark_labels_ || label.section != here_.now_seg || !label.section->has(CODE))
    return;
  // Without a file table or generated lines, there is no file for the entry to refer to.
  if (files_.files().empty() && !generates_lines())
    return;

  line_position position = where();
  position.basic_block = true;
  // A waiting .loc is used up by the label, so the instruction behind it adds no second entry.
  // `previous_` is left alone, so a generated line can still be recorded for that instruction.
  consume_line_info();
  subsection_lines& lines = current_lines();
  if (!lines.first_label)
    lines.first_label = &label;
  lines.entries.push_back({{here_.frag_now, here_.frag_now_fix()}, position});
}

void dwarf_line_table::consume_line_info() {
  // File, line, column, isa and `is_stmt` are not reset; they hold until something sets them
  // again.
  loc_directive_seen_ = false;
  current_.basic_block = current_.prologue_end = current_.epilogue_begin = false;
  current_.discriminator = 0;
}

// ---- Directives

void dwarf_line_table::directive_file() {
  const int64_t number = parser_.get_absolute_expression();
  cursor_.skip_blank();
  // Noted before the string is read, because reading it moves the cursor off the quote.
  const bool is_quoted = cursor_.peek() == '"';
  const std::optional<std::string> name = cursor_.demand_copy_C_string();
  if (is_quoted)
    cursor_.demand_empty_rest_of_line();
  if (!name)
    return;
  // Tested while the number is signed; converted first, -1 would become a huge valid number.
  if (number < 1)
    return diag_.bad("file number less than one");

  // Comes before the duplicate check, so a number already taken stops generated lines as well.
  options_.debug_type = debug_format::none;
  if (files_.find(static_cast<uint64_t>(number)))
    diag_.bad("file number %ld already allocated", number);
  else
    files_.assign(static_cast<uint64_t>(number), *name);
}

void dwarf_line_table::directive_loc() {
  // Two .loc in a row: the earlier one gets its entry at the current place before `current_` is
  // overwritten.
  if (loc_directive_seen_)
    record_instruction(*here_.frag_now, here_.frag_now_fix());
  if (!read_loc_place() || !read_loc_options())
    return cursor_.ignore_rest_of_line();

  cursor_.demand_empty_rest_of_line();
  loc_directive_seen_ = true;
  options_.debug_type = debug_format::none;
}

bool dwarf_line_table::read_loc_place() {
  const int64_t number = parser_.get_absolute_expression();
  cursor_.skip_blank();
  const auto line = static_cast<uint32_t>(parser_.get_absolute_expression());
  if (number < 1) {
    diag_.bad("file number less than one");
    return false;
  }
  const dwarf_file_table::file_entry* file = files_.find(static_cast<uint64_t>(number));
  if (!file) {
    diag_.bad("unassigned file number %ld", number);
    return false;
  }

  current_.file = static_cast<uint32_t>(number);
  current_.line = line;
  // A discriminator belongs to one .loc, so an earlier value must not carry over.
  current_.discriminator = 0;
  if (observer_ && options_.listing != 0) {
    observer_->listing_source_file(files_.path_of(*file));
    observer_->listing_source_line(line);
  }
  return true;
}

bool dwarf_line_table::read_loc_options() {
  cursor_.skip_blank();
  // The column is optional; if it is left out, the previous one stays.
  if (is_digit(cursor_.peek()))
    current_.column = static_cast<uint32_t>(parser_.get_absolute_expression());
  // Stops at the first character that is not a letter and leaves it to the caller's check on the
  // rest of the line.
  for (cursor_.skip_blank(); is_alpha(cursor_.peek()); cursor_.skip_blank()) {
    if (!read_loc_option(cursor_.read_name()))
      return false;
  }
  return true;
}

bool dwarf_line_table::read_loc_option(std::string_view word) {
  if (word == "isa")
    return read_count(current_.isa, "isa number less than zero");
  if (word == "discriminator")
    return read_count(current_.discriminator, "discriminator less than zero");
  if (word == "is_stmt")
    return read_switch(current_.is_stmt, "is_stmt value not 0 or 1");

  if (word == "basic_block") {
    current_.basic_block = true;
  } else if (word == "prologue_end") {
    current_.prologue_end = true;
  } else if (word == "epilogue_begin") {
    current_.epilogue_begin = true;
  } else {
    diag_.bad("unknown .loc sub-directive `%s'", word);
    return false;
  }
  return true;
}

bool dwarf_line_table::read_count(uint32_t& count, const char* complaint) {
  const int64_t value = parser_.get_absolute_expression();
  // Checked before narrowing, so a rejected value leaves `count` as it was.
  if (value < 0) {
    diag_.bad(complaint);
    return false;
  }
  count = static_cast<uint32_t>(value);
  return true;
}

bool dwarf_line_table::read_switch(bool& setting, const char* complaint) {
  const int64_t value = parser_.get_absolute_expression();
  // Shared by `is_stmt` and .loc_mark_labels; any value but 0 or 1 leaves the setting unchanged.
  if (value != 0 && value != 1) {
    diag_.bad(complaint);
    return false;
  }
  setting = value == 1;
  return true;
}

void dwarf_line_table::directive_loc_mark_labels() {
  if (read_switch(loc_mark_labels_, "expected 0 or 1"))
    cursor_.demand_empty_rest_of_line();
  else
    cursor_.ignore_rest_of_line();
}

}  // namespace marlkit::qs
