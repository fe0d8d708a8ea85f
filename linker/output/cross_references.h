// Which files define and use each global symbol, as the library notices them, and the table that
// --cref prints from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "linker/diagnostics.h"
#include "objfile/core/name_hash_table.h"
#include "objfile/link/link_info.h"

namespace marlkit::vk {

struct symbol_reference {
  object_file* file;
  uint32_t older;  // the entry's reference before this one, or no_reference
  bool defines = false;
};

inline constexpr uint32_t no_reference = UINT32_MAX;

// An entry's references, one for each file, lie in one array for the whole table, each linked to
// the one before it; so noting a reference allocates nothing.
struct cref_entry : name_hash_entry {
  uint32_t newest = no_reference;
  const object_file* newest_file = nullptr;  // that of the newest reference, kept at hand
};

// An entry's references from the newest back, the reverse of the order in which the files were
// first seen.
class reference_chain {
 public:
  class iterator {
   public:
    using value_type = symbol_reference;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    iterator(const std::vector<symbol_reference>* all, uint32_t at) : all_(all), at_(at) {}
    const symbol_reference& operator*() const { return (*all_)[at_]; }
    const symbol_reference* operator->() const { return &(*all_)[at_]; }
    iterator& operator++() {
      at_ = (*all_)[at_].older;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const std::vector<symbol_reference>* all_ = nullptr;
    uint32_t at_ = no_reference;
  };

  reference_chain(const std::vector<symbol_reference>& all, uint32_t newest)
      : all_(all), newest_(newest) {}
  iterator begin() const { return {&all_, newest_}; }
  iterator end() const { return {&all_, no_reference}; }

 private:
  const std::vector<symbol_reference>& all_;
  uint32_t newest_;
};

// A library that is linked only as needed is tried first and may then be taken back.
enum class as_needed_action { try_library, not_needed, needed };

class cref_table {
 public:
  cref_table(const link_info_record& link_info, diagnostics& messages)
      : link_info_(link_info), messages_(messages) {}

  void add_cref(std::string_view name, object_file* file, const section_record& section);
  // Asks for what adding references to these names soon is going to read.
  void ask_for_entries(std::span<const std::string_view> names) const {
    if (table_)
      table_->ask_for_lookups(names);
  }
  void handle_asneeded_cref(as_needed_action action);

  void output_cref(FILE* stream);

  // In table order.
  std::vector<const cref_entry*> entries();

  reference_chain references_of(const cref_entry& entry) const {
    return {references_, entry.newest};
  }

  // The symbol that an entry is about; null, after a message, when the link does not know it.
  const link_hash_entry* symbol_of(const cref_entry& entry);

 private:
  using saved_entry = std::pair<std::string, uint32_t>;

  cref_entry& entry_for(std::string_view name);
  symbol_reference& reference_of(cref_entry& entry, object_file* file);
  void restore_snapshot();
  bool is_listed(const cref_entry& entry);

  const link_info_record& link_info_;
  diagnostics& messages_;

  // Made on first use, when the options have settled its size.
  std::optional<name_hash_table<cref_entry>> table_;
  std::vector<const cref_entry*> creation_order_;
  std::vector<symbol_reference> references_;
  std::vector<saved_entry> snapshot_;
  std::vector<symbol_reference> snapshot_references_;

  const object_file* current_file_ = nullptr;
  bool current_file_is_new_ = false;
  std::unordered_set<const object_file*> files_seen_;
};

}  // namespace marlkit::vk
