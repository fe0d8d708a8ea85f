// What the printers of one file's DWARF sections share: the sections that they consult, and what
// has been learnt of the file's units.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "objfile/core/object_file.h"
#include "tools/dwarf/debug_section.h"
#include "tools/dwarf/register_names.h"
#include "tools/dwarf/selection.h"

namespace marlkit::dwarf_dump {

// Whether a section holds addresses, which in an object only its relocations supply.
enum section_loading { as_stored, relocated };

struct debug_section_kind {
  std::string_view name;
  std::string_view compressed_name;
  section_loading loading = as_stored;
};

inline constexpr debug_section_kind abbrev_section = {".debug_abbrev", ".zdebug_abbrev"};
inline constexpr debug_section_kind info_section = {".debug_info", ".zdebug_info", relocated};
inline constexpr debug_section_kind str_section = {".debug_str", ".zdebug_str"};

struct location_list_use {
  uint64_t offset;
  bool have_frame_base;
};

// The location and range sections can only be read through the units that refer to them.
struct debug_unit_info {
  uint64_t offset = 0;
  unsigned pointer_size = 0;
  uint64_t base_address = 0;
  std::vector<location_list_use> location_lists;
  std::vector<uint64_t> range_lists;
};

// What outlives a file.
struct run_state {
  dwarf_selection selection = 0;
  register_names registers;
  int bogus_marker_warnings = 0;
  bool warned_about_pubnames_version = false;
};

class dump_context {
 public:
  dump_context(run_state& state, object_file& file, symbol_span symbols)
      : run(state), file_(file), symbols_(symbols) {}

  bool selected(dwarf_selection any_of) const { return (run.selection & any_of) != 0; }

  // Reads, relocates and uncompresses `section`, or says why it cannot.
  std::optional<debug_section> load_specific_debug_section(const debug_section_kind& kind,
                                                           section_record& section);
  // The file's section of this kind, loaded once and owned here; null when there is none.
  debug_section* load_debug_section(const debug_section_kind& kind);
  // Makes `section` the one that load_debug_section gives, unless there is one already.
  void keep(const debug_section_kind& kind, debug_section section);

  run_state& run;
  std::vector<debug_unit_info> debug_information;  // by offset; empty until it is recorded
  bool debug_information_unreadable = false;

 private:
  object_file& file_;
  symbol_span symbols_;
  std::map<std::string_view, debug_section> kept_;
};

}  // namespace marlkit::dwarf_dump
