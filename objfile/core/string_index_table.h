// A string table for an output file, which hands out byte offsets in the order of insertion.
// It keeps its own copy of every text.
#pragma once

#include <string_view>
#include <vector>

#include "support/bytes.h"

namespace marlkit {

struct object_file;

class string_index_table {
 public:
  // With a length prefix each text is preceded by two bytes that count it and its NUL.
  enum class layout { plain, length_prefixed };

  explicit string_index_table(layout form = layout::plain, byte_order order = byte_order::big)
      : form_(form), order_(order) {}

  // The offset of the text, which is appended unless add() has seen it before.
  uint64_t add(std::string_view text);
  // The same for a text that will not come again, which is therefore not remembered.
  uint64_t add_last_use(std::string_view text);
  // Appends the text in any case, and never shares it.
  uint64_t append(std::string_view text);
  // Asks for the memory where add() is going to look for the text, for a walk that adds texts
  // that lie scattered (see read_ahead).
  void ask_for_slot(std::string_view text) const;

  void reserve(size_t byte_count) { bytes_.reserve(byte_count); }
  // Makes room for that many different texts in all, so that the table does not grow meanwhile.
  void reserve_texts(size_t count);
  uint64_t size() const { return bytes_.size(); }
  byte_span bytes() const { return bytes_; }

  // Writes the table at the file's current position.
  [[nodiscard]] bool emit(object_file& file) const;

 private:
  // Open addressing over the table's own bytes: no allocation for each text.
  struct slot {
    uint64_t end = 0;  // The offset behind the text's NUL; 0 in a free slot.
    uint32_t length = 0;
    uint32_t hash = 0;

    uint64_t start() const { return end - length - 1; }
  };

  slot& find_slot(std::string_view text, uint32_t hash);
  std::string_view text_of(const slot& used) const;
  void grow();
  void rehash(size_t slot_count);

  layout form_;
  byte_order order_;
  byte_vector bytes_;
  std::vector<slot> slots_;
  size_t used_slots_ = 0;
};

}  // namespace marlkit
