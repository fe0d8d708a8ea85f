// Reading and writing the lines of hexadecimal digits that text images are made of.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "objfile/core/object_file.h"
#include "support/ascii.h"
#include "support/format.h"

namespace marlkit {

// The first `count` characters. Nothing, and "File in wrong format", when there are fewer.
[[nodiscard]] std::optional<std::string> read_image_start(object_file& file, size_t count);
[[nodiscard]] std::optional<std::string> read_image_text(object_file& file);

// Removes and returns the first `count` characters. Nothing, and "File truncated", when there are
// fewer.
[[nodiscard]] std::optional<std::string_view> take_text(std::string_view& text, size_t count);

// The first character that is no hexadecimal digit.
std::optional<char> find_non_hex(std::string_view text);

// For messages: a character that cannot be printed is shown in octal.
std::string show_character(char c);

// The digits are not checked.
inline uint8_t hex_byte(std::string_view digits) {
  return static_cast<uint8_t>((hex_value(digits[0]) << 4) + hex_value(digits[1]));
}

void decode_hex(std::string_view digits, byte_vector& bytes);

// Two upper-case digits.
inline void append_hex_byte(std::string& line, uint8_t byte) {
  append_upper_hex(line, byte, 2);
}

inline void append_hex_bytes(std::string& line, byte_span bytes) {
  for (const uint8_t byte : bytes)
    append_hex_byte(line, byte);
}

// The sum of the bytes, modulo 256.
uint8_t byte_sum(byte_span bytes);

// What a scanner of a file's text knows of where it stands: the text that is left, and the line.
class text_scanner {
 protected:
  text_scanner(object_file& file, std::string_view text)
      : file_(file), rest_(text), size_(text.size()) {}

  // Where the text that is left begins.
  size_t offset() const { return size_ - rest_.size(); }

  // Reports damage and fails with "Bad value". The message begins with the file and the line
  // number; the details follow them.
  template <class... Details>
  bool refuse(const char* message, const Details&... details) {
    oxl_report(message, file_, line_, details...);
    return oxl_fail(library_error::bad_value);
  }

  object_file& file_;
  std::string_view rest_;
  unsigned line_ = 1;

 private:
  size_t size_;
};

[[nodiscard]] inline bool write_text(object_file& file, std::string_view text) {
  return oxl_bwrite(file, as_bytes(text));
}

}  // namespace marlkit
