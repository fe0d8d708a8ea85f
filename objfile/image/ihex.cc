/*
 * Writes Intel hex files and decides whether an input is one. The writer walks the pending pieces
 * in address order, cuts them into data records and puts out a base record whenever the next
 * address lies outside the 64 KB that the current base reaches. The start address, if not zero,
 * and the end record come last. Input is judged by its first nine characters before the whole text
 * is read and handed to ihex_scan.
 */
#include "objfile/image/ihex.h"

#include <algorithm>

#include "objfile/image/hex_text.h"
#include "support/format.h"

namespace marlkit {
namespace {

constexpr size_t bytes_per_record = 16;
constexpr uint64_t block_size = 0x10000;
constexpr uint64_t highest_segmented_address = 0xfffff;
constexpr uint64_t highest_linear_address = 0xffffffff;

// Needs all nine header characters: in ":10010000" the type is the last pair, 00, and types above
// 05 are turned down.
bool is_record_header(std::string_view text) {
  return text[0] == ':' && !find_non_hex(text.substr(1)) &&
         ihex_record_type{hex_byte(text.substr(7))} <= ihex_record_type::start_linear_address;
}

class ihex_writer {
 public:
  explicit ihex_writer(object_file& file) : file_(file) {}

  bool write() {
    for (const auto& [address, bytes] : record_data(file_).pending) {
      if (!write_piece(address, bytes))
        return false;
    }
    return write_start_address() && write_record(ihex_record_type::end, 0, {});
  }

 private:
  // After 0x20 bytes from 0xfff0 the base is 0x10000, so for a next piece at 0xfff8 the unsigned
  // difference wraps to a huge value and the base moves back to 0.
  bool write_piece(uint64_t address, byte_span bytes) {
    while (!bytes.empty()) {
      // Below the base too: pieces may overlap, so addresses can fall back.
      if (address - (segment_base_ + linear_base_) >= block_size && !move_base_to(address))
        return false;
      const uint64_t offset = address % block_size;
      // A record stops at the 64 KB boundary, since its 16-bit offset cannot go past it.
      const byte_span data = take_front(bytes, std::min(bytes_per_record, block_size - offset));
      if (!write_record(ihex_record_type::data, offset, data))
        return false;
      address += data.size();
    }
    return true;
  }

  // Readers add the two bases, so the one that is not in use has to be zero.
  bool move_base_to(uint64_t address) {
    const uint64_t base = address - address % block_size;
    if (address <= highest_segmented_address)
      return (linear_base_ == 0 || set_linear_base(0)) && set_segment_base(base);
    if (segment_base_ != 0 && !set_segment_base(0))
      return false;
    // No base exceeds 0xffff0000, so an address above 32 bits fails the reach test in write_piece
    // and arrives here.
    if (address > highest_linear_address) {
      oxl_report("%s: address 0x%s out of range for Intel Hex file", file_.file_name,
                 format("%016x", address));
      return oxl_fail(library_error::bad_value);
    }
    return set_linear_base(base);
  }

  bool set_segment_base(uint64_t base) {
    segment_base_ = base;
    return write_value<uint16_t>(ihex_record_type::extended_segment_address, base >> 4);
  }

  bool set_linear_base(uint64_t base) {
    linear_base_ = base;
    return write_value<uint16_t>(ihex_record_type::extended_linear_address, base >> 16);
  }

  bool write_start_address() {
    const uint64_t start = file_.start_address;
    if (start == 0)
      return true;
    if (start > highest_segmented_address)
      return write_value<uint32_t>(ihex_record_type::start_linear_address, start);
    // 0x12345 splits into segment 0x1000 and offset 0x2345, stored as 0x10002345.
    const uint64_t offset = start % block_size;
    const uint64_t segment = (start - offset) >> 4;
    return write_value<uint32_t>(ihex_record_type::start_segment_address, segment << 16 | offset);
  }

  template <class Word>
  bool write_value(ihex_record_type type, uint64_t value) {
    uint8_t bytes[sizeof(Word)];
    store<Word>(bytes, value, byte_order::big);
    return write_record(type, 0, bytes);
  }

  bool write_record(ihex_record_type type, uint64_t offset, byte_span data) {
    record_ = {static_cast<uint8_t>(data.size()), static_cast<uint8_t>(offset >> 8),
               static_cast<uint8_t>(offset), static_cast<uint8_t>(type)};
    record_.insert(record_.end(), data.begin(), data.end());
    // The whole record then sums to zero modulo 256: the end record 00 00 00 01 gets 0xff.
    record_.push_back(-byte_sum(record_));

    line_.assign(1, ':');
    append_hex_bytes(line_, record_);
    line_ += "\r\n";
    return write_text(file_, line_);
  }

  object_file& file_;
  uint64_t segment_base_ = 0;
  uint64_t linear_base_ = 0;
  byte_vector record_;
  std::string line_;
};

}  // namespace

ihex_target::ihex_target()
    : record_image_target({.name = "ihex",
                           .flavour = object_flavour::ihex,
                           .allowed_section_flags = loaded_section_flags}) {}

bool ihex_target::recognise_object(object_file& file) const {
  const std::optional<std::string> start = read_image_start(file, ihex_header_length);
  if (!start)
    return false;
  if (!is_record_header(*start))
    return oxl_fail(library_error::wrong_format);
  const std::optional<std::string> text = read_image_text(file);
  // make_object has to come before the scan, which stores section contents in the format data it
  // creates.
  return text && make_object(file) && ihex_scan(file, *text);
}

bool ihex_target::write_object(object_file& file) const {
  return ihex_writer(file).write();
}

}  // namespace marlkit
