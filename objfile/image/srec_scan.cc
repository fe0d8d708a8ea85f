/*
 * Turns S-record text into sections, symbols and a start address in one pass. The first character
 * of what is left picks the handler: a record, a line end, a line of symbols, or a `$` line, which
 * is skipped. Handlers consume text from the front, and a false result ends the scan with the
 * error already set. The scan also ends at a termination record, and text after it is not looked
 * at. Data records go to the section collector, which joins adjoining ones.
 */
#include <algorithm>

#include "objfile/image/hex_text.h"
#include "objfile/image/srec.h"

namespace marlkit {
namespace {

class srec_scanner : private text_scanner {
 public:
  srec_scanner(object_file& file, std::string_view text)
      : text_scanner(file, text), sections_(file) {}

  bool scan() {
    while (!rest_.empty() && !terminated_) {
      if (!scan_item())
        return false;
    }
    return true;
  }

 private:
  bool scan_item() {
    const char mark = rest_[0];
    if (mark == 'S')
      return scan_record();
    if (mark == '\r' || mark == '\n') {
      line_ += mark == '\n';
      rest_.remove_prefix(1);
      return true;
    }
    // Symbols or a `$` line between records split even adjoining data into two sections.
    sections_.end_section();
    if (mark == ' ')
      return scan_symbols();
    if (mark != '$')
      return bad_byte(mark);
    take_while([](char c) { return c != '\n'; });
    // The line end must be present; it is left for the next call, which counts it.
    return !rest_.empty() || oxl_fail(library_error::file_truncated);
  }

  bool scan_symbols() {
    // One line may hold several symbols, and blanks before the line end are allowed.
    while (!rest_.empty() && is_blank(rest_[0])) {
      take_while(is_blank);
      if (!rest_.starts_with('\r') && !rest_.starts_with('\n'))
        scan_symbol();
    }
    if (rest_.empty())
      return oxl_fail(library_error::file_truncated);
    return rest_[0] == '\r' || rest_[0] == '\n' || bad_byte(rest_[0]);
  }

  void scan_symbol() {
    symbol_record& symbol = file_.target->make_empty_symbol(file_);
    // The text is freed once recognition ends, so the name is copied into the file's arena.
    symbol.name = file_.arena.copy(take_while([](char c) { return !is_space(c); }));
    take_while(is_blank);
    if (rest_.starts_with('$'))
      rest_.remove_prefix(1);
    for (char digit : take_while(is_hex_digit))
      symbol.value = symbol.value << 4 | hex_value(digit);
    symbol.flags = SYMBOL_GLOBAL;
    symbol.section = &absolute_section();
    record_data(file_).symbols.push_back(&symbol);
    ++file_.symbol_count;
    file_.file_flags |= HAS_SYMS;
  }

  bool scan_record() {
    const size_t position = offset();
    const std::optional<std::string_view> header = take_text(rest_, 4);
    if (!header)
      return false;
    if (const std::optional<char> bad = find_non_hex(header->substr(2)))
      return bad_byte(*bad);
    const std::optional<std::string_view> digits =
        take_text(rest_, 2 * hex_byte(header->substr(2)));
    if (!digits)
      return false;

    const int type = (*header)[1] - '0';
    // Types without an address are passed over by their count; these two also end the section.
    if (type == 0 || type == 5)
      sections_.end_section();
    const bool has_address = (type >= 1 && type <= 3) || (type >= 7 && type <= 9);
    return !has_address || take_addressed_record(type, *digits, position);
  }

  bool take_addressed_record(int type, std::string_view digits, size_t position) {
    decode_hex(digits, record_);
    const size_t address_size = srec_address_size(type);
    // At least the checksum must follow the address, or the length of `data` below would wrap
    // around.
    if (record_.size() <= address_size)
      return refuse("%B:%d: Record too short in S-record file\n");
    // With the count and the checksum itself, the bytes add up to all ones.
    if (static_cast<uint8_t>(record_.size() + byte_sum(record_)) != 0xff)
      return refuse("%B:%d: Bad checksum in S-record file\n");
    const uint64_t address = load_uint(record_.data(), address_size, byte_order::big);
    if (type >= 7) {
      file_.start_address = address;
      terminated_ = true;
      return true;
    }
    const byte_span data =
        byte_span(record_).subspan(address_size, record_.size() - address_size - 1);
    return sections_.add(address, data, position);
  }

  std::string_view take_while(const auto& belongs) {
    // The count cannot exceed the text that is left, so take_text does not fail here.
    return *take_text(rest_, std::ranges::find_if_not(rest_, belongs) - rest_.begin());
  }

  bool bad_byte(char c) {
    return refuse("%B:%d: Unexpected character `%s' in S-record file\n", show_character(c));
  }

  section_collector sections_;
  bool terminated_ = false;
  byte_vector record_;
};

}  // namespace

bool srec_scan(object_file& file, std::string_view text) {
  return srec_scanner(file, text).scan();
}

}  // namespace marlkit
