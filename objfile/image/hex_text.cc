/*
 * Loads the text of an image file and splits it into characters, digits and bytes for the
 * scanners, and sums bytes for the checksums of scanners and writers alike.
 */
#include "objfile/image/hex_text.h"

#include <algorithm>
#include <numeric>

#include "support/format.h"

namespace marlkit {
namespace {

mutable_byte_span bytes_of(std::string& text) {
  return {reinterpret_cast<uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<std::string> read_image_start(object_file& file, size_t count) {
  std::string text(count, '\0');
  if (oxl_read_at(file, 0, bytes_of(text)))
    return text;
  // A file too short for the prefix counts as not being of this format; other read errors keep
  // their own code.
  if (oxl_get_error() == library_error::file_truncated)
    oxl_set_error(library_error::wrong_format);
  return std::nullopt;
}

std::optional<std::string> read_image_text(object_file& file) {
  std::string text(oxl_get_size(file), '\0');
  if (!oxl_read_at(file, 0, bytes_of(text)))
    return std::nullopt;
  return text;
}

std::optional<std::string_view> take_text(std::string_view& text, size_t count) {
  // On failure `text` is left as it was.
  if (count > text.size())
    return oxl_fail(library_error::file_truncated, std::nullopt);
  const std::string_view taken = text.substr(0, count);
  text.remove_prefix(count);
  return taken;
}

std::optional<char> find_non_hex(std::string_view text) {
  const auto found = std::ranges::find_if_not(text, is_hex_digit);
  return found == text.end() ? std::nullopt : std::optional(*found);
}

std::string show_character(char c) {
  // The cast keeps a byte of 0xff at \377 where char is signed.
  return is_print(c) ? std::string(1, c) : format("\\%03o", static_cast<uint8_t>(c));
}

void decode_hex(std::string_view digits, byte_vector& bytes) {
  // "0A1F" gives 0x0A and 0x1F; an odd digit at the end would be dropped.
  bytes.resize(digits.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = hex_byte(digits.substr(2 * i));
}

uint8_t byte_sum(byte_span bytes) {
  return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U));
}

}  // namespace marlkit
