#include "assembler/input/input_stack.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "assembler/input/scrubber.h"
#include "support/catalogue.h"
#include "support/files.h"

namespace marlkit::qs {
namespace {

constexpr int max_macro_nest = 100;
constexpr int max_include_depth = 200;

// Lines begin behind the newline that every input's text starts with.
constexpr size_t first_line_offset = 1;

}  // namespace

input_stack::input_stack(const options& settings, diagnostics& diag, source_tracker& tracker,
                         line_cursor& cursor)
    : options_(settings), diag_(diag), tracker_(tracker), cursor_(cursor) {
  inputs_.push_back(std::make_unique<input>());
  serve(first_line_offset);
}

void input_stack::new_file(const std::string& name) {
  close();
  open_file(name);
}

void input_stack::close() {
  while (inputs_.size() > 1)
    pop();
  *inputs_.back() = {};
  serve(first_line_offset);
}

// A failure to open is reported at the place that named the file.
void input_stack::open_file(const std::string& name) {
  preprocessing preprocess = options_.flag_no_comments ? preprocessing::off : preprocessing::on;
  inputs_.back()->file = std::make_unique<input_file>(name, preprocess, diag_);
  tracker_.now.physical = {.file = tracker_.intern(source_display_name(name)), .line = 0};
}

void input_stack::serve(size_t offset) {
  const std::string& lines = inputs_.back()->lines;
  cursor_.set_text(lines.data() + std::min(offset, lines.size()), lines.data() + lines.size());
}

input_stack::input& input_stack::push(input_kind kind) {
  input& suspended = *inputs_.back();
  suspended.resume_offset = static_cast<size_t>(cursor_.position() - suspended.lines.data());
  suspended.resume_place = tracker_.now;

  input& fresh = *inputs_.emplace_back(std::make_unique<input>());
  fresh.kind = kind;
  ++depth_of(kind);
  tracker_.now.counts_lines = kind == input_kind::file;
  serve(first_line_offset);
  return fresh;
}

void input_stack::pop() {
  --depth_of(inputs_.back()->kind);
  if (include_depth_ == 0)
    includes_overflowed_ = false;
  inputs_.pop_back();
  tracker_.now = inputs_.back()->resume_place;
  serve(inputs_.back()->resume_offset);
}

bool input_stack::next_buffer() {
  return refill() || end_current_input();
}

// Reads the next complete lines of the current input, if it is a file that has any.
bool input_stack::refill() {
  input& current = *inputs_.back();
  if (!current.file)
    return false;
  std::string& lines = current.lines;
  lines.resize(first_line_offset);
  lines += current.partial_line;
  current.partial_line.clear();

  for (size_t searched = lines.size(); current.file->give_next_buffer(lines);
       searched = lines.size()) {
    size_t newline = std::string_view(lines).substr(searched).rfind('\n');
    if (newline != std::string_view::npos) {
      size_t complete = searched + newline + 1;
      current.partial_line.assign(lines, complete);
      lines.resize(complete);
      serve(first_line_offset);
      return true;
    }
  }
  if (lines.size() > first_line_offset)
    diag_.warn("partial line at end of file ignored");
  current.file.reset();
  lines.resize(first_line_offset);
  serve(first_line_offset);
  return false;
}

// False when there is no input left to resume.
bool input_stack::end_current_input() {
  input_kind kind = inputs_.back()->kind;
  if (observer_ && kind == input_kind::file)
    observer_->file_ended();
  else if (observer_ && kind == input_kind::expansion)
    observer_->expansion_ended(macro_nest_);
  if (inputs_.size() == 1)
    return false;
  pop();
  return true;
}

void input_stack::insert_file(const std::string& name) {
  // A file that includes itself twice would take for ever to reach the limit by every path, so
  // nothing more is included until the runaway recursion has unwound.
  if (includes_overflowed_)
    return;
  // Only the command line can name the standard input.
  if (name.empty())
    return diag_.bad("can't open %s for reading: %s", name, std::strerror(ENOENT));
  if (include_depth_ == max_include_depth) {
    diag_.bad("can't open %s for reading: %s", name, std::strerror(EMFILE));
    includes_overflowed_ = true;
    return;
  }
  refuse_to_read_written_file(name);
  push(input_kind::file);
  tracker_.now.logical_file = file_id::none;
  tracker_.now.logical_line = source_tracker::no_line;
  open_file(name);
  next_buffer();
}

// The object file has been emptied already, but the dependency file and the listing are written
// at the end, and nothing of them is then.
void input_stack::refuse_to_read_written_file(const std::string& name) {
  for (const std::string& written : options_.written_files()) {
    if (would_overwrite(written, name))
      diag_.fatal("can't create %s: %s", written, tr("it is a source file"));
  }
}

void input_stack::insert_line(std::string_view text) {
  include_text(text, input_kind::inserted_text);
}

void input_stack::include_expansion(std::string_view text) {
  include_text(text, input_kind::expansion);
}

void input_stack::include_text(std::string_view text, input_kind kind) {
  if (macro_nest_ > max_macro_nest)
    diag_.fatal("macros nested too deeply");
  if (text.starts_with('\n'))
    text.remove_prefix(1);
  scrub_and_add(push(kind).lines, text, diag_);
  serve(first_line_offset);
}

void input_stack::include_app_block() {
  constexpr std::string_view end_marker = "#NO_APP\n";
  std::string block;
  // The lines of the block carry the place of its opening line, but count for what follows.
  size_t lines_taken = 0;
  do {
    std::string_view rest = cursor_.rest();
    size_t end = rest.find(end_marker);
    block += rest.substr(0, end);
    if (end != std::string_view::npos) {
      cursor_.advance(end + end_marker.size());
      ++lines_taken;
      break;
    }
    cursor_.advance(rest.size());
  } while (refill());
  lines_taken += static_cast<size_t>(std::ranges::count(block, '\n'));

  source_tracker::state opening_place = tracker_.now;
  while (lines_taken-- > 0)
    tracker_.bump_line_counters();
  include_text(block, input_kind::inserted_text);
  tracker_.now = opening_place;
  tracker_.now.counts_lines = false;
}

void input_stack::leave_expansion() {
  while (inputs_.back()->kind == input_kind::file)
    pop();
  end_current_input();
}

void input_stack::count_finished_line() {
  if (cursor_.position()[-1] == '\n')
    tracker_.bump_line_counters();
}

char input_stack::get_line(std::string& out) {
  count_finished_line();
  while (cursor_.at_limit() && !refill()) {
    if (!end_current_input())
      return '\0';
    count_finished_line();
  }
  const char* end = cursor_.find_end_of_line();
  out.append(cursor_.position(), end);
  cursor_.seek(end);
  char terminator = cursor_.next();
  return terminator == '\0' ? '\n' : terminator;
}

}  // namespace marlkit::qs
