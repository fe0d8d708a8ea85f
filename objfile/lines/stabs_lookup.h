// From an address to a source line through a file's STABS sections.
// The format that asks keeps one lookup for each file; it reads the sections on first use.
#pragma once

#include <set>
#include <string>

#include "objfile/core/object_file.h"
#include "objfile/core/stab_entry.h"

namespace marlkit {

struct stab_lookup_result {
  bool failed = false;  // The sections could not be read or relocated.
  bool found = false;
  source_line place;
};

class stab_lookup_state {
 public:
  stab_lookup_result find_nearest_line(object_file& file, symbol_span symbols,
                                       const section_record& section, uint64_t offset);

 private:
  // A function, or a source file without functions.
  struct index_entry {
    uint64_t address = 0;
    size_t first_stab = 0;
    size_t string_base = 0;
    std::string_view directory;
    std::string_view file_name;
    std::string_view function_name;
  };

  // A line entry that answered a lookup. Lookups mostly ascend, so the next one goes on from it.
  struct line_mark {
    size_t entry = 0;
    uint64_t address = 0;
    size_t stab = 0;
    std::string_view file_name;
  };

  bool load(object_file& file, symbol_span symbols);
  void build_index();
  std::string_view name_of(const stab_entry& stab, size_t string_base) const;
  std::optional<line_mark> starting_point(uint64_t address) const;
  source_line scan_lines(line_mark from, uint64_t address);
  std::string_view full_name(const index_entry& entry, std::string_view file_name);

  bool loaded_ = false;
  std::vector<stab_entry> stabs_;
  byte_vector strings_;
  std::vector<index_entry> index_;  // By address, closed by an end marker.
  std::optional<line_mark> last_line_;
  std::set<std::string> full_names_;
};

}  // namespace marlkit
