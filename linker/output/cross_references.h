// Which files define and use each global symbol, as the library notices them, and the table that
// --cref prints from it.
#pragma once

#include <cstdio>
#include <optional>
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
  bool defines = false;
};

struct cref_entry : name_hash_entry {
  std::vector<symbol_reference> references;  // One for each file, in the order first seen.
};

// A library that is linked only as needed is tried first and may then be taken back.
enum class as_needed_action { try_library, not_needed, needed };

class cref_table {
 public:
  cref_table(const link_info_record& link_info, diagnostics& messages)
      : link_info_(link_info), messages_(messages) {}

  void add_cref(std::string_view name, object_file* file, const section_record& section);
  void handle_asneeded_cref(as_needed_action action);

  void output_cref(FILE* stream);

  // In table order.
  std::vector<const cref_entry*> entries();

  // The symbol that an entry is about; null, after a message, when the link does not know it.
  const link_hash_entry* symbol_of(const cref_entry& entry);

 private:
  using saved_entry = std::pair<std::string, std::vector<symbol_reference>>;

  cref_entry& entry_for(std::string_view name);
  symbol_reference& reference_of(cref_entry& entry, object_file* file);
  void restore_snapshot();
  bool is_listed(const cref_entry& entry);

  const link_info_record& link_info_;
  diagnostics& messages_;

  // Made on first use, when the options have settled its size.
  std::optional<name_hash_table<cref_entry>> table_;
  std::vector<const cref_entry*> creation_order_;
  std::vector<saved_entry> snapshot_;

  const object_file* current_file_ = nullptr;
  bool current_file_is_new_ = false;
  std::unordered_set<const object_file*> files_seen_;
};

}  // namespace marlkit::vk
