/*
 * Turns Intel hex text into sections and a start address in a single pass. Each record is read as
 * a fixed header and then a body whose length the header gives, and its checksum is tested before
 * its type is acted on. Base records change the state by which later data records are placed,
 * while the section collector joins data that adjoins. Scanning stops at the end record or at the
 * first damage.
 */
#include "objfile/image/hex_text.h"
#include "objfile/image/ihex.h"

namespace marlkit {
namespace {

uint64_t value_of(byte_span bytes) {
  return load_uint(bytes.data(), bytes.size(), byte_order::big);
}

class ihex_scanner : private text_scanner {
 public:
  ihex_scanner(object_file& file, std::string_view text)
      : text_scanner(file, text), sections_(file) {}

  bool scan() {
    file_.start_address = 0;
    while (!rest_.empty() && !ended_) {
      // Taken before the mark is removed, so a section's file position is that of the colon.
      const size_t position = offset();
      const char mark = rest_[0];
      rest_.remove_prefix(1);
      if (mark == '\n')
        ++line_;
      else if (mark != '\r' && !(mark == ':' ? scan_record(position) : bad_byte(mark)))
        return false;
    }
    return true;
  }

 private:
  bool take_bytes(size_t count, byte_vector& bytes) {
    const std::optional<std::string_view> digits = take_text(rest_, 2 * count);
    if (!digits)
      return false;
    if (const std::optional<char> bad = find_non_hex(*digits))
      return bad_byte(*bad);
    decode_hex(*digits, bytes);
    return true;
  }

  bool scan_record(size_t position) {
    // The body is the data plus one checksum byte, so body_ is not empty below even for a count of
    // zero.
    if (!take_bytes(ihex_header_length / 2, header_) || !take_bytes(header_[0] + 1, body_))
      return false;
    const byte_span data = byte_span(body_).first(header_[0]);
    // Header 02 00 00 04 with data 00 01 sums to 7, so 0xf9 is expected.
    const auto expected = static_cast<uint8_t>(-(byte_sum(header_) + byte_sum(data)));
    if (body_.back() != expected) {
      return refuse("%B:%u: bad checksum in Intel Hex file (expected %u, found %u)", expected,
                    body_.back());
    }

    const uint64_t offset = load<uint16_t>(&header_[1], byte_order::big);
    const ihex_record_type type{header_[3]};
    if (type == ihex_record_type::data)
      return data.empty() || sections_.add(linear_base_ + segment_base_ + offset, data, position);
    // A record of another type breaks the run: data that goes on after a base record starts a new
    // section.
    sections_.end_section();
    if (type != ihex_record_type::end)
      return take_address_record(type, data);
    // The offset of the end record serves as start address only if no earlier record gave a
    // nonzero one.
    if (file_.start_address == 0)
      file_.start_address = offset;
    ended_ = true;
    return true;
  }

  bool take_address_record(ihex_record_type type, byte_span data) {
    switch (type) {
      case ihex_record_type::extended_segment_address:
        if (data.size() != 2)
          return refuse("%B:%u: bad extended address record length in Intel Hex file");
        segment_base_ = value_of(data) << 4;
        return true;
      case ihex_record_type::start_segment_address:
        if (data.size() != 4)
          return refuse("%B:%u: bad extended start address length in Intel Hex file");
        // The bytes 10 00 23 45 give 0x1000 * 16 + 0x2345 = 0x12345.
        file_.start_address += (value_of(data.first(2)) << 4) + value_of(data.last(2));
        return true;
      case ihex_record_type::extended_linear_address:
        if (data.size() != 2)
          return refuse("%B:%u: bad extended linear address record length in Intel Hex file");
        linear_base_ = value_of(data) << 16;
        return true;
      case ihex_record_type::start_linear_address:
        // Two bytes are an upper half and are added to what is there; four bytes replace it.
        if (data.size() == 2)
          file_.start_address += value_of(data) << 16;
        else if (data.size() == 4)
          file_.start_address = value_of(data);
        else
          return refuse("%B:%u: bad extended linear start address length in Intel Hex file");
        return true;
      default: return refuse("%B:%u: unrecognized ihex type %u in Intel Hex file", type);
    }
  }

  bool bad_byte(char c) {
    return refuse("%B:%d: unexpected character `%s' in Intel Hex file", show_character(c));
  }

  section_collector sections_;
  bool ended_ = false;
  uint64_t segment_base_ = 0;
  uint64_t linear_base_ = 0;
  byte_vector header_;
  byte_vector body_;
};

}  // namespace

bool ihex_scan(object_file& file, std::string_view text) {
  return ihex_scanner(file, text).scan();
}

}  // namespace marlkit
