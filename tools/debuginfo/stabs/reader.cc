/*
 * Follows STABS entries in their order and keeps track of the current unit, function and block,
 * while lines, brackets and variables go on to the model. An entry's meaning depends on those
 * before it: they set the addresses that later values are added to, and leave a file name or
 * variables waiting. parse_stab takes one entry at a time, and finish_stab must come after the
 * last to close an open function and define the tags that remain. A false result means that a step
 * failed.
 */
#include "tools/debuginfo/stabs/reader.h"

#include <algorithm>

#include "objfile/core/stab_entry.h"
#include "support/reversed.h"
#include "tools/debuginfo/stabs/stab_messages.h"

namespace marlkit::debuginfo {

bool stab_reader::parse_stab(const stab_record& entry) {
  start_unit_unless_continued(entry);
  switch (entry.type) {
    case N_FN_SEQ:
    case N_WARNING:
    case N_FN:
    case N_MAIN:
    case N_OBJ:
    case N_ENDM: return true;
    case N_FUN:
      // An N_FUN without a name ends the function, and its value counts from the function's start:
      // 0x40 in a function at 0x1000 gives 0x1040.
      if (entry.text.empty())
        return end_function(entry.value + function_start_);
      // A constant in the text section is an N_FUN too, and the function ends before it.
      if (within_function_)
        function_end_ = std::min(function_end_, entry.value);
      return parse_symbol_entry(entry);
    case N_OPT: note_compiler(entry.text); return true;
    case N_SLINE:
      return context_.record_line(entry.desc,
                                  entry.value + (within_function_ ? function_start_ : 0));
    case N_SO: return parse_source_file(entry);
    case N_BINCL:
      tables_.begin_include(entry.text, entry.value);
      return context_.start_source(entry.text);
    // Back to the file that held the include, or to the main file when no outer include is left.
    case N_EINCL: return context_.start_source(tables_.end_include().value_or(main_file_));
    case N_SOL: return context_.start_source(entry.text);
    case N_EXCL:
      if (!tables_.repeat_include(entry.text, entry.value))
        warn_stab(entry.text, "Undefined N_EXCL");
      return true;
    case N_LBRAC:
    case N_RBRAC: return parse_bracket(entry);
    case N_BCOMM: return debug_context::start_common_block();
    case N_ECOMM: return debug_context::end_common_block();
    default: return parse_symbol_entry(entry);
  }
}

bool stab_reader::finish_stab() {
  return end_function(function_end_) && tables_.define_remaining_tags();
}

// A unit starts at the first entry that does not add to its name, since a directory and a file may
// come as two N_SO entries with the same value: "/src/" and "main.c" give "/src/main.c".
void stab_reader::start_unit_unless_continued(const stab_record& entry) {
  const bool continues_name =
      entry.type == N_SO && !entry.text.empty() && entry.value == source_file_value_;
  if (!pending_file_ || continues_name)
    return;
  // main_file_ is a view, so the context takes over the string before pending_file_ is cleared.
  main_file_ = context_.keep(std::move(*pending_file_));
  pending_file_.reset();
  context_.set_filename(main_file_);
  has_gcc_marker_ = false;
  has_foreign_marker_ = false;
  if (source_ == stab_source::symbol_table)
    file_start_ = source_file_value_;
  tables_.start_unit();
}

bool stab_reader::parse_source_file(const stab_record& entry) {
  // The next file may start well after the function, so a lower address already noted in
  // function_end_ is preferred. An N_SO without a name gives the end itself.
  if (!end_function(entry.text.empty() ? entry.value : std::min(entry.value, function_end_)))
    return false;
  if (entry.text.empty())
    return true;
  // An absolute path replaces a waiting directory instead of being added to it.
  if (!pending_file_ || entry.text.starts_with('/'))
    pending_file_.emplace();
  *pending_file_ += entry.text;
  source_file_value_ = entry.value;
  return true;
}

void stab_reader::note_compiler(std::string_view text) {
  if (text == "gcc2_compiled." || text == "gcc_compiled.")
    has_gcc_marker_ = true;
  else
    has_foreign_marker_ = true;
}

bool stab_reader::parse_bracket(const stab_record& entry) {
  // Other compilers put an extra pair, at nesting level 1, around the whole function.
  if (has_foreign_marker_ && entry.desc == 1)
    return true;
  // file_start_ is set for symbol tables and function_start_ for sections, so the one that does
  // not apply adds 0.
  const uint64_t address = entry.value + file_start_ + function_start_;
  if (entry.type == N_LBRAC) {
    if (!within_function_) {
      complain("N_LBRAC not within function\n");
      return false;
    }
    ++block_depth_;
    return context_.start_block(address) && emit_pending_variables();
  }
  // Variables still waiting belong to this block and must be recorded before it closes.
  if (!emit_pending_variables() || !context_.end_block(address))
    return false;
  if (--block_depth_ < 0) {
    complain("Too many N_RBRACs\n");
    return false;
  }
  return true;
}

bool stab_reader::parse_symbol_entry(const stab_record& entry) {
  text_cursor text(entry.text);
  if (!text.take_through(':'))
    return true;
  if (text.accept_any("fF")) {
    // The previous function has to end before function_start_ and within_function_ describe the
    // new one.
    if (!end_function(std::min(function_end_, entry.value)))
      return false;
    if (source_ == stab_source::sections)
      function_start_ = entry.value;
    within_function_ = true;
  }
  return parse_symbol_string(entry);
}

// Does nothing when no function is open, so callers need not check. Waiting variables are recorded
// first, while the model's function is still open.
bool stab_reader::end_function(uint64_t address) {
  if (!within_function_)
    return true;
  within_function_ = false;
  function_end_ = unknown_address;
  return emit_pending_variables() && context_.end_function(address);
}

// The locals of a block come before its opening bracket and must wait for it, except from the
// compilers that put them after it.
bool stab_reader::record_variable(const pending_variable& variable) {
  const bool follows_its_bracket = has_foreign_marker_ && !has_gcc_marker_;
  if (belongs_to_file(variable.kind) || !within_function_ || follows_its_bracket)
    return context_.record_variable(variable.name, variable.type, variable.kind, variable.value);
  pending_variables_.push_back(variable);
  return true;
}

bool stab_reader::emit_pending_variables() {
  // Waiting variables are recorded last come, first out.
  for (const pending_variable& variable : reversed(pending_variables_)) {
    if (!context_.record_variable(variable.name, variable.type, variable.kind, variable.value))
      return false;
  }
  pending_variables_.clear();
  return true;
}

}  // namespace marlkit::debuginfo
