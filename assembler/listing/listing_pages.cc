/*
 * Writes lines to the stream and puts a page header in front of one when the page is full or a
 * break was asked for. Pages start only when a line arrives, so several ejects in a row make one
 * break, and a last one prints nothing. A paper height of 0 turns off breaks and headers alike.
 */
#include "assembler/listing/listing_pages.h"

#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::qs {
namespace {

constexpr uint32_t header_lines = 3;
constexpr size_t title_look_ahead = 10;

}  // namespace

listing_pages::listing_pages(FILE* stream, const listing_record& record, const options& settings)
    : stream_(stream),
      record_(record),
      options_(settings),
      paper_height_(settings.lists(list_no_forms) ? 0 : record.paper_height) {}

void listing_pages::take_title(const listing_entry& entry) {
  if (entry.mark == MARK_TITLE)
    title_ = record_.notes_of(entry).mark_text;
  else if (entry.mark == MARK_SUBTITLE)
    subtitle_ = record_.notes_of(entry).mark_text;
}

void listing_pages::put_line(std::string_view text) {
  if (paper_height_ != 0 && (eject_ || on_page_ >= paper_height_))
    start_page();
  put_to(stream_, text);
  ++on_page_;
}

void listing_pages::look_ahead_for(listing_mark mark) {
  const std::deque<listing_entry>& entries = record_.entries();
  // Lets a title set shortly after the break appear on the page it falls on. Before the first
  // set_entry(), `entry_` is SIZE_MAX and nothing is searched.
  for (size_t index = entry_; index < entries.size() && index - entry_ < title_look_ahead;
       ++index) {
    if (entries[index].mark == mark)
      return take_title(entries[index]);
  }
}

void listing_pages::start_page() {
  look_ahead_for(MARK_TITLE);
  look_ahead_for(MARK_SUBTITLE);
  if (++page_ > 1)
    put_to(stream_, "\f");
  print_to(stream_, tr("%s %s \t\t\tpage %d\n"),
           options_.target_big_endian ? "RX ZQS BE" : "RX ZQS LE", record_.input_name, page_);
  print_to(stream_, "%s\n%s\n", title_, subtitle_);
  on_page_ = header_lines;
  eject_ = false;
}

}  // namespace marlkit::qs
