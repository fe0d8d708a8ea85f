// What the listing needs to remember while the source is read: one entry for each line, each with
// a fragment of its own, so that the line's bytes can be found once they are final.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/debug/dwarf_line_table.h"
#include "assembler/diagnostics.h"
#include "assembler/input/line_cursor.h"
#include "assembler/layout/section_table.h"
#include "assembler/options.h"
#include "assembler/source_tracker.h"

namespace marlkit::qs {

// The effect that a line's directive has on the listing.
enum listing_mark : uint8_t {
  MARK_NONE,
  MARK_SUBTITLE,
  MARK_TITLE,
  MARK_NOLIST,
  MARK_LIST,
  MARK_NOLIST_NEXT,
  MARK_EJECT,
};

enum class listing_switch : uint8_t { off, on, off_from_next_line };

// What only a few lines have.
struct listing_notes {
  // Only for text that cannot be read back from a file.
  std::optional<std::string> line_contents;
  std::string message;  // the last one reported on the line
  std::string mark_text;
};

// There is one for each line of a big source, so the rare notes are kept apart, and found by a
// number that is smaller than a pointer.
struct listing_entry {
  const frag* fragment = nullptr;
  source_place place;
  // The high-level source to show first. A file stays in force for the entries that follow.
  file_id hll_file = file_id::none;
  uint32_t hll_line = 0;
  uint32_t notes = 0;  // counts the record's notes from 1; 0 for none
  listing_mark mark = MARK_NONE;
  bool debugging = false;  // the line belongs to debugging information
};

// Without a listing nothing is recorded.
class listing_record final : public message_observer, public source_line_observer {
 public:
  listing_record(const options& settings, source_tracker& tracker, const line_cursor& cursor,
                 section_table& sections);

  uint32_t paper_height = 60;  // 0: no pages
  uint32_t paper_width = 200;
  std::string input_name;  // for the page header

  bool active() const { return options_.listing != 0; }

  // A fragment's `listing_line` counts these from 1.
  const std::deque<listing_entry>& entries() const { return entries_; }
  // Empty ones for a line without notes.
  const listing_notes& notes_of(const listing_entry& entry) const;
  // Whether the file's lines were saved as they went by.
  bool is_standard_input(file_id file) const { return file == standard_input_; }

  // Starts an entry for the current line, unless it has one.
  void listing_newline();
  // Starts an entry that shows `text`.
  void listing_newline(std::string text);

  void listing_list(listing_switch change);
  void set_mark(listing_mark mark, std::string_view text = {});
  // Gives the open fragment to the entry before the current one.
  void listing_prev_line();

  void listing_source_file(std::string_view name) override;
  void listing_source_line(uint32_t line) override;
  void message_reported(severity level, std::string_view text) override;

 private:
  bool prepare_for_entry();
  void add_entry(std::optional<std::string> text);
  bool in_debugging_section() const;
  std::string copy_current_line() const;
  listing_notes& notes_of_last_entry();

  const options& options_;
  source_tracker& tracker_;
  const line_cursor& cursor_;
  section_table& sections_;
  file_id standard_input_;
  std::deque<listing_entry> entries_;
  std::deque<listing_notes> notes_;
};

}  // namespace marlkit::qs
