// The dumper's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "objfile/core/section.h"
#include "support/bytes.h"
#include "support/demangle.h"
#include "tools/dwarf/selection.h"

namespace marlkit::vellox {

inline constexpr uint64_t no_address = UINT64_MAX;

struct offset_range {
  uint64_t start;
  uint64_t stop;  // exclusive

  bool empty() const { return start >= stop; }
  uint64_t size() const { return stop - start; }
};

struct dump_options {
  // What to print.
  bool dump_ar_hdrs = false;
  bool dump_file_header = false;
  bool dump_private_headers = false;
  bool dump_section_headers = false;
  bool dump_symtab = false;
  bool dump_dynamic_symtab = false;
  bool dump_reloc_info = false;
  bool dump_dynamic_reloc_info = false;
  bool dump_section_contents = false;
  bool dump_stab_section_info = false;
  bool dump_dwarf_section_info = false;
  bool dump_debugging = false;
  bool dump_debugging_tags = false;
  bool disassemble = false;
  bool formats_info = false;
  bool show_version = false;
  dwarf_dump::dwarf_selection dwarf_sections = 0;

  // Of what.
  std::vector<std::string> files;
  std::optional<std::string> target;
  std::vector<std::string> only_list;
  uint64_t start_address = no_address;
  uint64_t stop_address = no_address;
  uint64_t adjust_section_vma = 0;

  // How.
  bool dump_special_syms = false;
  bool do_demangle = false;
  demangling_style demangling = demangling_style::automatic;
  bool wide_output = false;
  bool display_file_offsets = false;

  // Disassembly.
  bool disassemble_all = false;
  bool disassemble_zeroes = false;
  bool prefix_addresses = false;
  std::optional<bool> show_raw_insn;
  int insn_width = 0;  // 0 leaves it to the print routine
  std::optional<std::string> machine;
  std::optional<std::string> disassembler_options;
  byte_order endian = byte_order::unknown;

  // Source lines.
  bool with_line_numbers = false;
  bool with_source_code = false;
  bool file_start_context = false;
  std::optional<std::string> prefix;  // without trailing slashes
  int prefix_strip = 0;
  std::vector<std::string> include_paths;

  // The part of the section between the start and the stop address.
  offset_range range_within(const section_record& section) const;
};

// Does not return after a usage error, or when help or the version was asked for.
dump_options parse_options(std::span<const std::string> arguments);

}  // namespace marlkit::vellox
