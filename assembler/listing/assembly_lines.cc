/*
 * Walks the record's entries in order and writes the source lines that lead up to each one, giving
 * the entry's own line its number, address and bytes. For each entry the switch marks are applied
 * first, then the lines are printed, and a mark that hides what follows takes effect last. The
 * helpers share the index of the current entry, the nesting count of the switches, and how far
 * each source file has been passed. That last count only grows, so the lines taken from a file
 * come out once and in order.
 */
#include "assembler/listing/assembly_lines.h"

#include <algorithm>
#include <unordered_map>

#include "assembler/listing/listing_file_info.h"
#include "support/ascii.h"
#include "support/bytes.h"

namespace marlkit::qs {
namespace {

// Matched as prefixes, after the leading blanks of a line are gone.
constexpr std::string_view debugging_directives[] = {
    ".def",  ".val",  ".scl", ".line", ".endef", ".ln",
    ".type", ".size", ".dim", ".tag",  ".stabs", ".stabn",
};

// Two hex digits and a space.
constexpr size_t columns_per_byte = 3;

// A line directive may claim any line number. Beyond the end of the file, no more than this many
// empty lines lead up to it.
constexpr uint64_t longest_empty_run = 10'000;

// A negative setting counts as 0. Cast directly to an unsigned type, -1 would become an enormous
// width.
size_t at_least_zero(int number) {
  return static_cast<size_t>(std::max(number, 0));
}

struct line_bytes {
  uint32_t address = 0;
  byte_vector bytes;
};

class line_lister {
 public:
  line_lister(listing_pages& pages, const listing_record& record, const options& settings,
              const diagnostics& diag)
      : pages_(pages),
        record_(record),
        options_(settings),
        diag_(diag),
        text_width_(
            std::min<size_t>(at_least_zero(settings.listing_rhs_width), record.paper_width)),
        first_width_(at_least_zero(settings.listing_lhs_width)),
        further_width_(at_least_zero(settings.listing_lhs_width_second)),
        further_lines_(at_least_zero(settings.listing_lhs_cont_lines)) {}

  void run();

 private:
  const listing_entry& entry() const { return record_.entries()[index_]; }
  listing_file_info& file_of(file_id file);

  void follow_mark();
  void drop_lines_up_to(uint64_t line);
  void list_entry();
  void show_high_level_source();
  void list_file_lines(listing_file_info& file);
  bool is_omitted(std::string_view text);

  void collect_bytes();
  void list_line_without_bytes(uint64_t number, std::string_view text);
  void list_entry_line(uint64_t number, std::string_view text);
  void append_bytes(byte_span& unshown, size_t width);

  listing_pages& pages_;
  const listing_record& record_;
  const options& options_;
  const diagnostics& diag_;
  const size_t text_width_;
  const size_t first_width_;
  const size_t further_width_;
  const size_t further_lines_;

  // Keeps each file's `linenum` between entries, so that a return to a file goes on where its
  // listing stopped.
  std::unordered_map<file_id, listing_file_info> files_;
  size_t index_ = 0;
  int64_t showing_ = 1;  // switches nest; lines are shown while this is positive
  file_id high_level_file_ = file_id::none;
  bool after_debugging_line_ = false;
  line_bytes data_;
  std::string line_;
};

// The first entry stands for the opening of the file, not for a line.
void line_lister::run() {
  pages_.eject();
  for (index_ = 1; index_ < record_.entries().size(); ++index_) {
    pages_.set_entry(index_);
    follow_mark();
    if (showing_ > 0)
      list_entry();
    // Comes after list_entry(), so the line with the mark is still shown. Only a count of exactly
    // 1 is lowered, which leaves nested switches alone.
    if (entry().mark == MARK_NOLIST_NEXT && showing_ == 1)
      showing_ = 0;
  }
  // The index is now past the last entry, so pages begun later look ahead at nothing and keep the
  // last titles.
  pages_.set_entry(index_);
}

listing_file_info& line_lister::file_of(file_id file) {
  // try_emplace builds the file information, and so reads the file, only when the key is new.
  return files_.try_emplace(file, diag_.tracker().file_name(file)).first->second;
}

// A line that switches the listing on is itself shown, and so is that of a false conditional.
void line_lister::follow_mark() {
  listing_mark mark = entry().mark;
  pages_.take_title(entry());
  if (mark == MARK_NOLIST)
    --showing_;
  // A second MARK_NOLIST_NEXT while the count is 0 raises it to 1, so that its line is listed, and
  // run() then puts it back to 0.
  bool switches_on = mark == MARK_LIST || (mark == MARK_NOLIST_NEXT && showing_ == 0);
  uint64_t line = entry().place.line;
  if (showing_ <= 0)
    drop_lines_up_to(switches_on && line > 0 ? line - 1 : line);
  if (switches_on)
    ++showing_;
}

void line_lister::drop_lines_up_to(uint64_t line) {
  // The text of standard input is kept in the notes of its entries, so there is no file position
  // to move.
  if (record_.is_standard_input(entry().place.file))
    return;
  listing_file_info& file = file_of(entry().place.file);
  file.linenum = std::max(file.linenum, line);
}

void line_lister::list_entry() {
  // An entry that names no file keeps the one named before it.
  if (entry().hll_file != file_id::none)
    high_level_file_ = entry().hll_file;
  if (options_.lists(list_high_level_source))
    show_high_level_source();

  listing_file_info& file = file_of(entry().place.file);
  const std::optional<std::string>& contents = record_.notes_of(entry()).line_contents;
  // Entries with their own text print just that. The others take their lines from the file.
  if (!contents)
    list_file_lines(file);
  else if (!is_omitted(*contents))
    list_entry_line(file.linenum != 0 ? file.linenum : entry().place.line, *contents);

  // Done after the entry's own lines, so the break falls behind them.
  if (entry().mark == MARK_EJECT)
    pages_.eject();
}

void line_lister::show_high_level_source() {
  uint64_t wanted = entry().hll_line;
  if (high_level_file_ == file_id::none || wanted == 0)
    return;
  listing_file_info& file = file_of(high_level_file_);
  auto show = [&](uint64_t number) {
    pages_.put_line(format("%4u:%-13s **** %s\n", number,
                           diag_.tracker().file_name(high_level_file_),
                           file.line(number, text_width_)));
  };
  // A line already passed is shown alone, without moving back. With `linenum` 3, wanting 6 shows
  // 4, 5 and 6; wanting 2 after that shows only 2, and wanting 6 again shows nothing.
  if (file.linenum > wanted)
    show(wanted);
  while (file.linenum < wanted && !file.at_end())
    show(++file.linenum);
}

void line_lister::list_file_lines(listing_file_info& file) {
  uint64_t last = entry().place.line;
  while (file.linenum < last) {
    if (file.at_end() && last - file.linenum > longest_empty_run)
      file.linenum = last - 1;
    std::string text = file.line(++file.linenum, text_width_);
    if (is_omitted(text))
      continue;
    if (file.linenum == last)
      list_entry_line(last, text);
    else
      list_line_without_bytes(file.linenum, text);
  }
}

// Whether the line is debugging information that the listing was asked to leave out.
bool line_lister::is_omitted(std::string_view text) {
  if (!options_.lists(list_no_debugging))
    return false;
  while (!text.empty() && is_space(text.front()))
    text.remove_prefix(1);

  const std::deque<listing_entry>& entries = record_.entries();
  bool debugging_follows = index_ + 1 < entries.size() && entries[index_ + 1].debugging;
  // An empty line between debugging lines goes with them; one followed by an ordinary entry stays.
  bool is_gap = text.empty() && after_debugging_line_ && debugging_follows;
  // Remembered for the next call, so this must be called once for each line, in listing order.
  after_debugging_line_ = entry().debugging || is_gap;
  return after_debugging_line_ ||
         std::ranges::any_of(debugging_directives,
                             [&](std::string_view name) { return text.starts_with(name); });
}

// Takes one byte more than can be shown, so that even with no room a line is known to have bytes.
void line_lister::collect_bytes() {
  // Widths of 4 and 4 with 4 further lines give 4 + 16 + 1 = 21.
  const size_t limit = first_width_ + further_width_ * further_lines_ + 1;
  byte_vector& bytes = data_.bytes;
  bytes.clear();
  auto add = [&](byte_span piece) {
    const byte_span kept = piece.first(std::min(piece.size(), limit - bytes.size()));
    bytes.insert(bytes.end(), kept.begin(), kept.end());
  };
  // Fragments carry the number of their entry counted from 1, hence the + 1. The walk ends at the
  // first that belongs to another entry.
  for (const frag* fragment = entry().fragment; fragment && fragment->listing_line == index_ + 1;
       fragment = fragment->next) {
    // Taken again until there are bytes, so the address is that of the first fragment that
    // supplies some.
    if (bytes.empty())
      data_.address = static_cast<uint32_t>(fragment->address());
    add({fragment->bytes, fragment->fix_size});
    if (fragment->kind != FRAG_FILL || fragment->var_size == 0)
      continue;
    // Stopping at the limit keeps a huge repeat count from costing time or memory.
    for (int64_t copy = 0; copy < fragment->repeat_count() && bytes.size() < limit; ++copy)
      add({fragment->tail(), fragment->var_size});
  }
}

void line_lister::list_line_without_bytes(uint64_t number, std::string_view text) {
  line_.clear();
  format_to(line_, "% 4d     ", static_cast<int64_t>(number));
  line_.append(first_width_ * columns_per_byte, ' ').append("\t").append(text).append("\n");
  pages_.put_line(line_);
}

void line_lister::append_bytes(byte_span& unshown, size_t width) {
  size_t count = std::min(width, unshown.size());
  for (uint8_t byte : unshown.first(count)) {
    append_upper_hex(line_, byte, 2);
    line_ += ' ';
  }
  // Moves the caller's span on, so the next call continues there. Ten bytes at widths 4 and 4 come
  // out as 4, 4 and 2.
  unshown = unshown.subspan(count);
}

void line_lister::list_entry_line(uint64_t number, std::string_view text) {
  collect_bytes();
  byte_span unshown = data_.bytes;
  auto signed_number = static_cast<int64_t>(number);
  if (unshown.empty()) {
    list_line_without_bytes(number, text);
  } else {
    line_.clear();
    // Once there have been errors, the bytes are still shown but the address is not.
    if (diag_.had_errors() != 0)
      format_to(line_, "% 4d ???? ", signed_number);
    else
      format_to(line_, "% 4d %04x ", signed_number, data_.address);
    size_t text_column = line_.size() + first_width_ * columns_per_byte;
    append_bytes(unshown, first_width_);
    // Fills up a short run of bytes so that the text starts in the same column. It cannot cut
    // bytes, as at most `first_width_` were added.
    line_.resize(text_column, ' ');
    pages_.put_line(line_.append("\t").append(text).append("\n"));
  }

  if (const std::string& message = record_.notes_of(entry()).message; !message.empty())
    pages_.put_line(format("****  %s\n", message));

  for (size_t shown = 0; shown < further_lines_ && !unshown.empty(); ++shown) {
    // The blanks stand where the address would be, which puts these bytes under those of the first
    // line.
    line_ = format("% 4d      ", signed_number);
    append_bytes(unshown, further_width_);
    pages_.put_line(line_.append("\n"));
  }
}

}  // namespace

void list_assembly_lines(listing_pages& pages, const listing_record& record,
                         const options& settings, const diagnostics& diag) {
  line_lister(pages, record, settings, diag).run();
}

}  // namespace marlkit::qs
