// The settings of one assembly. The command line fills them; afterwards only directives change
// `flag_mri` (.mri), `flag_macro_alternate` (.altmacro) and `debug_type` (.file and .loc).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/debug_prefix_map.h"
#include "support/bytes.h"

namespace marlkit::qs {

enum class debug_format : uint8_t { none, stabs, dwarf2 };

// The bits of `options::listing`, one for each letter of -a.
inline constexpr unsigned list_assembly = 0x01;
inline constexpr unsigned list_symbols = 0x02;
inline constexpr unsigned list_no_forms = 0x04;
inline constexpr unsigned list_high_level_source = 0x08;
inline constexpr unsigned list_no_debugging = 0x10;
inline constexpr unsigned list_no_false_conditionals = 0x20;
inline constexpr unsigned list_macro_expansions = 0x40;
inline constexpr unsigned list_general_information = 0x80;
inline constexpr unsigned list_default = list_assembly | list_symbols | list_high_level_source;

// The bit of `options::elf_flags` that --m64bit-doubles sets.
inline constexpr uint32_t elf_flag_64bit_doubles = 0x1;

struct symbol_definition {
  std::string name;
  uint64_t value = 0;
};

struct options {
  std::vector<std::string> source_files;  // the empty name is standard input
  std::string out_file_name = "a.out";
  std::optional<std::string> dep_file;
  std::vector<std::string> include_dirs;   // "." and then each -I; empty without -I
  std::vector<symbol_definition> defsyms;  // in command-line order

  bool flag_always_generate_output = false;
  bool flag_keep_locals = false;
  bool flag_mri = false;
  bool flag_readonly_data_in_text = false;
  bool flag_no_warnings = false;
  bool flag_fatal_warnings = false;
  bool flag_no_comments = false;
  bool flag_print_statistics = false;
  bool flag_strip_local_absolute = false;
  bool flag_traditional_format = false;
  bool flag_execstack = false;
  bool flag_noexecstack = false;
  bool flag_macro_alternate = false;

  debug_format debug_type = debug_format::none;
  bool use_zep_debug_info_extensions = false;
  debug_prefix_map debug_prefix_maps;

  unsigned listing = 0;
  std::optional<std::string> listing_filename;  // none: standard output
  int listing_lhs_width = 8;
  int listing_lhs_width_second = 8;
  int listing_rhs_width = 100;
  int listing_lhs_cont_lines = 4;

  bool target_big_endian = false;
  uint32_t elf_flags = 0;
  bool rx_use_conventional_section_names = false;
  bool rx_use_small_data_limit = false;
  bool linkrelax = false;

  bool lists(unsigned bit) const { return (listing & bit) != 0; }
  // The object, and the dependency file and the listing when they are asked for.
  std::vector<std::string> written_files() const {
    std::vector<std::string> names{out_file_name};
    if (dep_file)
      names.push_back(*dep_file);
    if (listing != 0 && listing_filename)
      names.push_back(*listing_filename);
    return names;
  }

  // The order of data values. Instruction bytes are little-endian whatever this says.
  byte_order data_order() const { return target_big_endian ? byte_order::big : byte_order::little; }

  const char* target_name() const { return target_big_endian ? "elf32-rx-be" : "elf32-rx-le"; }

  std::string_view text_section_name() const {
    return rx_use_conventional_section_names ? ".text" : "P";
  }
  std::string_view data_section_name() const {
    return rx_use_conventional_section_names ? ".data" : "D_1";
  }
  std::string_view bss_section_name() const {
    return rx_use_conventional_section_names ? ".bss" : "B_1";
  }
};

}  // namespace marlkit::qs
