// A name for sorting: its first sixteen bytes are held beside it as two numbers that order as the
// bytes do, so that most comparisons in a sort of many names read nothing elsewhere.
#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace marlkit::vk {

class name_key {
 public:
  explicit name_key(std::string_view text)
      : text_(text), head_(word_at(text, 0)), tail_(word_at(text, word_size)) {}

  std::string_view text() const { return text_; }

  // Orders as the texts do. A name that ends within a word has zeros there, which no byte is
  // below, so the first words that differ decide. Where they agree, so do the texts' first bytes,
  // and the texts are read only past them: a text that ends there is a start of the other one.
  std::strong_ordering operator<=>(const name_key& other) const {
    if (head_ != other.head_)
      return head_ <=> other.head_;
    if (tail_ != other.tail_)
      return tail_ <=> other.tail_;
    if (text_.size() <= held_size || other.text_.size() <= held_size)
      return text_.size() <=> other.text_.size();
    return text_.substr(held_size) <=> other.text_.substr(held_size);
  }
  bool operator==(const name_key& other) const { return text_ == other.text_; }

 private:
  static constexpr size_t word_size = 8;
  static constexpr size_t held_size = 2 * word_size;

  // The bytes from `start` on, the first the most significant.
  static uint64_t word_at(std::string_view text, size_t start) {
    if (start + word_size <= text.size()) {
      uint64_t word;
      std::memcpy(&word, text.data() + start, word_size);
      return std::endian::native == std::endian::big ? word : __builtin_bswap64(word);
    }
    uint64_t word = 0;
    for (size_t at = start; at < start + word_size; ++at)
      word = word << 8 | (at < text.size() ? static_cast<unsigned char>(text[at]) : 0);
    return word;
  }

  std::string_view text_;
  uint64_t head_;
  uint64_t tail_;
};

}  // namespace marlkit::vk
