// Joins the STABS debugging sections of a link: one string table for all, one header entry, one
// copy of each header file's entries, and no entries for code that was discarded.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "objfile/core/string_index_table.h"
#include "objfile/elf/link/reloc_cookie.h"
#include "objfile/link/link_info.h"
#include "support/string_map.h"

namespace marlkit {

class stab_section;

// What all the STABS sections of a link share.
struct stab_link_info {
  string_index_table strings;
  string_set includes;  // the signatures of the header files seen
  section_record* stabstr = nullptr;
};

class stab_merger {
 public:
  stab_merger();
  ~stab_merger();

  // Takes over the STABS sections of an input whose symbols are being added.
  [[nodiscard]] bool take_sections(object_file& file);

  [[nodiscard]] bool write_strings() const;

 private:
  bool create_shared_strings(object_file& file);

  std::optional<stab_link_info> shared_;
  std::vector<std::unique_ptr<stab_section>> sections_;
};

// Removes the entries of discarded functions and variables from a section that the merger has
// taken; true when there were any.
bool _oxl_discard_section_stabs(section_record& section, reloc_cookie& cookie);

}  // namespace marlkit
