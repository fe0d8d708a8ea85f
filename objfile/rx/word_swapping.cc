/*
 * Converts between the logical order of code bytes and the order in a big-endian executable, where
 * the four bytes of each word are reversed. Reads widen the range to whole words, reverse them and
 * cut out the part asked for. Writes reverse whole words in one block and place the bytes at
 * ragged ends one by one.
 */
#include "objfile/rx/word_swapping.h"

#include <algorithm>

#include "objfile/elf/write/writer.h"

namespace marlkit {
namespace {

uint64_t word_start(uint64_t position) {
  return position - position % rx_code_word_size;
}

// For the bytes of a word that is only partly written: the others may belong to someone else.
bool write_singly(object_file& file, section_record& section, byte_span data, uint64_t offset) {
  for (size_t i = 0; i < data.size(); ++i) {
    // Flipping the low two bits mirrors a position within its word: 5 becomes 6, and 8 becomes 11.
    const uint64_t mirrored = (offset + i) ^ (rx_code_word_size - 1);
    if (!_oxl_elf_set_section_contents(file, section, data.subspan(i, 1), mirrored))
      return false;
  }
  return true;
}

}  // namespace

void rx_reverse_words(mutable_byte_span words) {
  // The size must be a multiple of four, or the last subspan would overrun.
  for (size_t start = 0; start < words.size(); start += rx_code_word_size)
    std::ranges::reverse(words.subspan(start, rx_code_word_size));
}

bool rx_stores_reversed_words(const object_file& file, const section_record& section) {
  return file.has(EXEC_P) && section.has(CODE) && file.code_order() == byte_order::big;
}

bool rx_get_reversed_contents(object_file& file, const section_record& section,
                              mutable_byte_span buffer, uint64_t offset) {
  const uint64_t start = word_start(offset);
  // A section that stops inside a word keeps its last bytes in the rest of that word.
  const uint64_t end = align_up(offset + buffer.size(), rx_code_word_size);
  // For offset 5 and two bytes, this reads 4 to 8.
  std::optional<byte_vector> words = oxl_read_block(file, section.filepos + start, end - start);
  if (!words)
    return false;
  rx_reverse_words(*words);
  std::copy_n(words->begin() + (offset - start), buffer.size(), buffer.begin());
  return true;
}

bool rx_set_reversed_contents(object_file& file, section_record& section, byte_span data,
                              uint64_t offset) {
  const uint64_t end = offset + data.size();
  const bool is_in_whole_words =
      section.vma % rx_code_word_size == 0 && align_up(end, rx_code_word_size) <= section.size;
  if (!is_in_whole_words && !data.empty())
    return oxl_fail(library_error::nonrepresentable_section);

  // The limit matters when the range ends inside its first word: for 1 to 3 all bytes are head.
  const uint64_t words_start = std::min(align_up(offset, rx_code_word_size), end);
  // For 2 to 9 the whole words are 4 to 8, leaving two head bytes and one tail byte.
  const uint64_t words_end = std::max(word_start(end), words_start);
  const byte_span head = data.first(words_start - offset);
  const byte_span tail = data.last(end - words_end);
  byte_vector words(data.begin() + head.size(), data.end() - tail.size());
  rx_reverse_words(words);
  return write_singly(file, section, head, offset) &&
         _oxl_elf_set_section_contents(file, section, words, words_start) &&
         write_singly(file, section, tail, words_end);
}

}  // namespace marlkit
