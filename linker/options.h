// What the command line and the scripts' setting commands ask of the linker and of the library.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objfile/core/architecture.h"
#include "objfile/link/link_info.h"
#include "support/demangle.h"

namespace marlkit::vk {

enum class common_order { unsorted, ascending, descending };
enum class section_order { unsorted, by_name, by_alignment };
enum class endian_choice { unset, big, little };
enum class symbolic_binding { none, all, functions };
enum class dynamic_list_choice { none, data, listed };

// A switch whose absence is told apart from both of its settings.
enum class tristate { unset, off, on };

struct vk_config {
  static constexpr uint32_t no_reloc_split = std::numeric_limits<uint32_t>::max();
  static constexpr uint64_t no_file_split = std::numeric_limits<uint64_t>::max();

  bool demand_paged = true;
  bool make_executable = true;  // Cleared for good by the first error.
  bool dynamic_link = false;
  bool shared_supported = false;
  bool build_constructors = true;
  bool warn_constructors = false;
  bool warn_common = false;
  bool warn_once = false;
  bool warn_multiple_gp = false;
  bool warn_section_align = false;
  bool fatal_warnings = false;
  common_order sort_common = common_order::unsorted;
  bool text_read_only = true;
  bool stats = false;
  bool unique_orphans = false;
  bool nostdlib = false;
  char rpath_separator = ':';
  std::optional<std::string> map_file_name;  // "-" is the standard output.
  uint32_t split_by_reloc = no_reloc_split;
  uint64_t split_by_file = no_file_split;
  uint64_t hash_size = 0;
  uint64_t max_page_size = 0;
  uint64_t common_page_size = 0;
};

struct vk_command_line_args {
  bool force_common_definition = false;
  bool inhibit_common_definition = false;
  tristate relaxation = tristate::unset;  // Only `on` relaxes.
  bool embedded_relocs = false;
  bool force_exe_suffix = false;
  bool cref = false;
  bool warn_mismatch = true;
  bool warn_search_mismatch = true;
  tristate check_sections = tristate::unset;  // Only `off` skips the checks.
  bool accept_unknown_input_arch = false;
  endian_choice input_endian = endian_choice::unset;
  symbolic_binding symbolic_mode = symbolic_binding::none;
  dynamic_list_choice dynamic_list_kind = dynamic_list_choice::none;
  std::optional<std::string> dynamic_linker;
  std::optional<std::string> soname;
  std::optional<std::string> rpath;
  std::optional<std::string> rpath_link;
  std::optional<std::string> filter;
  std::vector<std::string> auxiliary;
  std::optional<std::string> version_exports_section;
  std::optional<std::string> default_script;
};

// An address given by -Ttext and its kin.
struct segment_start {
  std::string name;  // Without the leading dot.
  uint64_t address = 0;
  bool used = false;  // SEGMENT_START has asked for it.
};

struct linker_options {
  link_info_record link_info;
  vk_config config;
  vk_command_line_args command_line;

  std::string output_filename = "a.out";
  bool delete_output_file_on_failure = false;  // Set once the output has been created.
  architecture output_architecture = architecture::unknown;
  uint64_t output_machine = default_machine;

  std::string default_target;
  bool force_make_executable = false;
  bool trace_files = false;
  bool trace_file_tries = false;
  bool report_every_overflow = false;
  bool version_printed = false;
  bool demangling = true;
  demangling_style demangle_style = demangling_style::automatic;
  section_order sort_section = section_order::unsorted;
  uint32_t g_switch_value = 8;
  std::deque<segment_start> segments;  // Statements point at the entries.

  // These change along the command line; each input takes them as they stand when it is named.
  bool whole_archive = false;
  bool add_DT_NEEDED_for_regular = false;
  bool add_DT_NEEDED_for_dynamic = true;

  segment_start* find_segment(std::string_view name);
};

// Adds `element` to a list such as a run path, unless the list already holds it.
void append_to_separated_string(std::optional<std::string>& list, std::string_view element,
                                char separator);

}  // namespace marlkit::vk
