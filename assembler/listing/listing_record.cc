/*
 * Collects, while the source is being assembled, one entry for each line to be listed, with its
 * place, its first fragment and its marks. Less common data, such as line text, messages and
 * titles, is kept in separate notes that an entry refers to by number. Marks, messages and
 * high-level positions go to the newest entry, so the entry for a line has to be made before they
 * arrive. When there is no entry yet, they are dropped.
 */
#include "assembler/listing/listing_record.h"

#include <utility>

#include "assembler/input/input_file.h"

namespace marlkit::qs {

const listing_notes& listing_record::notes_of(const listing_entry& entry) const {
  // One empty object serves all entries without notes, so callers can read the fields without a
  // check.
  static const listing_notes none;
  return entry.notes != 0 ? notes_[entry.notes - 1] : none;
}

listing_record::listing_record(const options& settings, source_tracker& tracker,
                               const line_cursor& cursor, section_table& sections)
    : options_(settings),
      tracker_(tracker),
      cursor_(cursor),
      sections_(sections),
      standard_input_(tracker.intern(source_display_name(""))) {}

bool listing_record::in_debugging_section() const {
  std::string_view name = sections_.here.now_seg->name;
  return options_.lists(list_no_debugging) &&
         (name.starts_with(".debug") || name.starts_with(".line"));
}

// False when no entry can be made here.
bool listing_record::prepare_for_entry() {
  if (!active() || sections_.here.in_absolute_section())
    return false;
  // The line before may be the one that entered the section.
  if (in_debugging_section() && !entries_.empty())
    entries_.back().debugging = true;
  return true;
}

void listing_record::listing_newline() {
  if (!prepare_for_entry())
    return;
  source_place place = tracker_.where();
  // The same place twice in a row makes one entry.
  if (!entries_.empty() && entries_.back().place == place)
    return;
  // Standard input cannot be read again for the listing, so its text is copied now.
  if (is_standard_input(place.file))
    add_entry(copy_current_line());
  else
    add_entry(std::nullopt);
}

void listing_record::listing_newline(std::string text) {
  if (prepare_for_entry())
    add_entry(std::move(text));
}

std::string listing_record::copy_current_line() const {
  std::string text(cursor_.rest_of_line());
  // Drops control characters, tabs among them, but keeps bytes from 0x80 up. The cast matters
  // where char is signed, as those bytes would otherwise compare below a space.
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; });
  return text;
}

void listing_record::add_entry(std::optional<std::string> text) {
  listing_entry& entry = entries_.emplace_back();
  // The index of the new entry plus one, which is the number the listing looks for when it
  // collects bytes. It is set before frag_new(), and the current fragment is read only after that
  // call.
  sections_.listing_line = static_cast<uint32_t>(entries_.size());
  sections_.frag_new();
  entry.fragment = sections_.here.frag_now;
  entry.place = tracker_.where();
  entry.debugging = in_debugging_section();
  if (text)
    notes_of_last_entry().line_contents = std::move(text);
}

listing_notes& listing_record::notes_of_last_entry() {
  uint32_t& notes = entries_.back().notes;
  if (notes == 0) {
    notes_.emplace_back();
    // Numbered from 1, since 0 stands for no notes. The first notes made get number 1 and sit at
    // index 0.
    notes = static_cast<uint32_t>(notes_.size());
  }
  return notes_[notes - 1];
}

void listing_record::listing_prev_line() {
  if (entries_.size() < 2)
    return;
  // Hands the current fragment to the entry before: with `listing_line` 8 it is marked 7. The new
  // fragment keeps what follows apart from it.
  sections_.here.frag_now->listing_line = sections_.listing_line - 1;
  sections_.frag_new();
}

// Opposite switches on one line cancel out.
void listing_record::listing_list(listing_switch change) {
  if (entries_.empty())
    return;
  listing_mark& mark = entries_.back().mark;
  switch (change) {
    // Off after on leaves MARK_NONE; in the other cases off replaces the mark that was there.
    case listing_switch::off: mark = mark == MARK_LIST ? MARK_NONE : MARK_NOLIST; break;
    case listing_switch::on:
      mark = mark == MARK_NOLIST || mark == MARK_NOLIST_NEXT ? MARK_NONE : MARK_LIST;
      break;
    case listing_switch::off_from_next_line: mark = MARK_NOLIST_NEXT; break;
  }
}

void listing_record::set_mark(listing_mark mark, std::string_view text) {
  if (entries_.empty())
    return;
  entries_.back().mark = mark;
  // A line without notes has an empty text already.
  if (!text.empty() || entries_.back().notes != 0)
    notes_of_last_entry().mark_text = text;
}

void listing_record::listing_source_file(std::string_view name) {
  if (!entries_.empty())
    entries_.back().hll_file = tracker_.intern(name);
}

void listing_record::listing_source_line(uint32_t line) {
  if (!entries_.empty())
    entries_.back().hll_line = line;
}

void listing_record::message_reported(severity level, std::string_view text) {
  // A later message for the same entry replaces the earlier one.
  if (!entries_.empty())
    notes_of_last_entry().message =
        concat({level == severity::error ? tr("Error:") : tr("Warning:"), text});
}

}  // namespace marlkit::qs
