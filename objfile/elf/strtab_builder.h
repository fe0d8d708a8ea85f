// Builds an ELF string section in which a string that ends another one shares its bytes.
//
// Strings are added and counted first and known by an index; `finalize` then lays out those still
// referenced, after which `offset` gives their places.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "support/bytes.h"
#include "support/name_map.h"

namespace marlkit {

struct object_file;

// Orders strings by their bytes from the end, so that a string comes just before those that it is
// the tail of.
bool ends_lower(std::string_view a, std::string_view b);

class elf_strtab_builder {
 public:
  // Adds a reference to `text` and returns its index; the empty string has index 0. The text must
  // outlive the builder.
  uint32_t add(std::string_view text);
  // The same for a text that may go away.
  uint32_t add_copy(std::string_view text);

  // Makes room for that many different texts in all, so that nothing grows while they are added.
  void reserve(size_t count);

  void addref(uint32_t index);
  void delref(uint32_t index);
  void clear_all_refs();

  void finalize();

  // The section's size once finalized; before that, the number of indexes handed out.
  uint64_t size() const { return finalized() ? section_size_ : entries_.size(); }

  // The string's place in the section. Uses up one reference.
  uint32_t offset(uint32_t index);

  // The section's bytes. Every reference must have been used up.
  byte_vector contents() const;
  // Writes them at the file's current position.
  [[nodiscard]] bool emit(object_file& file) const;

 private:
  struct elf_strtab_entry {
    std::string_view text;
    uint32_t refcount = 0;
    uint32_t offset = 0;
    bool has_own_bytes = false;
  };

  bool finalized() const { return section_size_ != 0; }
  void use_reference(uint32_t index);
  std::vector<uint32_t> find_keepers() const;

  std::vector<elf_strtab_entry> entries_{1};
  name_map<uint32_t> indexes_;
  std::deque<std::string> copies_;
  uint64_t section_size_ = 0;
};

}  // namespace marlkit
