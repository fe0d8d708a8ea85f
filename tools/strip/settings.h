// What a copy is to leave out or change. A front end fills the settings before the first file;
// `strip` uses only the first group.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/image/srec.h"
#include "support/string_map.h"

namespace marlkit::strip {

enum class strip_level { undefined, none, debug, unneeded, non_debug, all };
enum class locals_level { undefined, compiler_generated, all };

struct address_change {
  enum class kind { add, set };

  kind how;
  uint64_t value;

  uint64_t applied_to(uint64_t address) const { return how == kind::set ? value : address + value; }
};

// All that the options say about the sections of one name.
struct section_option_entry {
  std::string name;
  bool used = false;  // such a section has been met
  bool remove = false;
  bool copy = false;
  std::optional<address_change> vma_change{};
  std::optional<address_change> lma_change{};
  std::optional<section_flags> flags{};
};

class section_options {
 public:
  section_option_entry* find(std::string_view name) const;
  section_option_entry& find_or_add(std::string_view name);

  // Newest first.
  const std::deque<section_option_entry>& entries() const { return entries_; }

 private:
  std::deque<section_option_entry> entries_;
  string_map<section_option_entry*> by_name_;
};

struct section_rename {
  std::string new_name;
  std::optional<section_flags> flags;  // none keeps the input's

  bool operator==(const section_rename&) const = default;
};

struct added_section {
  std::string name;
  std::string contents;
};

struct copy_settings {
  std::optional<std::string> input_target;
  std::optional<std::string> output_target;  // none keeps each file's own
  strip_level strip_symbols = strip_level::undefined;
  locals_level discard_locals = locals_level::undefined;
  string_set strip_specific_htab;
  string_set keep_specific_htab;
  bool wildcard = false;  // the name tables hold patterns
  bool keep_file_symbols = false;
  bool preserve_dates = false;
  bool verbose = false;
  section_options change_sections;
  bool sections_removed = false;

  // The file as a whole.
  const arch_record* binary_architecture = nullptr;
  std::optional<uint64_t> set_start;
  uint64_t change_start = 0;
  object_flags oxl_flags_to_set = 0;
  object_flags oxl_flags_to_clear = 0;
  uint64_t use_alt_mach_code = 0;
  bool convert_debugging = false;
  bool extract_symbol = false;
  srec_layout srec;

  // Sections and their contents.
  bool sections_copied = false;
  uint64_t change_section_address = 0;
  string_map<section_rename> section_rename_list;
  std::optional<std::string> prefix_sections_string;
  std::optional<std::string> prefix_alloc_sections_string;
  std::deque<added_section> add_sections;  // newest first
  std::optional<std::string> gnu_debuglink_filename;
  std::optional<uint64_t> copy_byte;
  uint64_t interleave = 4;
  uint64_t reverse_bytes = 0;
  std::optional<uint8_t> gap_fill;
  std::optional<uint64_t> pad_to;

  // Symbols.
  string_set strip_unneeded_htab;
  string_set localize_specific_htab;
  string_set globalize_specific_htab;
  string_set keepglobal_specific_htab;
  string_set weaken_specific_htab;
  string_map<std::string> redefine_sym_list;
  std::optional<std::string> prefix_symbols_string;
  bool change_leading_char = false;
  bool remove_leading_char = false;
  bool weaken = false;
  bool localize_hidden = false;

  // Whether one of the name tables above names the symbol. A pattern that begins with "!" names
  // whatever the rest of it does not match.
  bool is_specified_symbol(std::string_view name, const string_set& table) const;
};

}  // namespace marlkit::strip
