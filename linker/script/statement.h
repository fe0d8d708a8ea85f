// The statements that options and scripts are turned into. A `link_script` owns the records and
// the texts that they point at; lists only point at them.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "linker/options.h"
#include "linker/script/expression.h"
#include "linker/script/input_file_statement.h"
#include "linker/script/memory_region.h"
#include "linker/script/name_pattern.h"
#include "objfile/core/relocation.h"
#include "objfile/core/section.h"

namespace marlkit::vk {

struct output_section_statement;
struct wild_statement;
struct group_statement;

// An assignment, a PROVIDE or an ASSERT.
struct assignment_statement {
  exp_node* expression;
};

// --section-start, -Ttext and their kin.
struct address_statement {
  std::string_view section_name;
  exp_node* address;
  const segment_start* segment;  // Null for --section-start.
};

struct input_section_statement {
  section_record* section;
};

// CREATE_OBJECT_SYMBOLS
struct object_symbols_statement {};

// CONSTRUCTORS: stands for the script's `constructor_list`.
struct constructors_statement {};

struct fill_statement {
  fill_pattern fill;
  section_record* output_section = nullptr;
};

enum class data_kind { quad, squad, long_word, short_word, byte };

// In octets.
unsigned size_of(data_kind kind);

struct data_statement {
  data_kind kind;
  exp_node* expression;
  uint64_t value = 0;
  section_record* output_section = nullptr;
  uint64_t output_offset = 0;
};

// A relocation for relocatable output: against `name` when there is one, else against `section`.
struct reloc_statement {
  reloc_code code;
  const reloc_kind* kind;
  section_record* section;
  std::optional<std::string_view> name;
  exp_node* addend_expression;
  uint64_t addend_value = 0;
  section_record* output_section = nullptr;
  uint64_t output_offset = 0;
};

struct target_statement {
  std::string_view target;
};

struct output_statement {
  std::string_view name;
};

struct padding_statement {
  fill_pattern fill;
  section_record* output_section;
  uint64_t output_offset = 0;
  uint64_t size = 0;
};

enum class insert_side { after, before };

struct insert_statement {
  std::string_view section_name;
  insert_side side;
};

using script_statement =
    std::variant<output_section_statement*, assignment_statement*, input_file_statement*,
                 address_statement*, wild_statement*, input_section_statement*,
                 object_symbols_statement*, fill_statement*, data_statement*, reloc_statement*,
                 target_statement*, output_statement*, padding_statement*, group_statement*,
                 insert_statement*, constructors_statement*>;

using script_statement_list = std::list<script_statement>;

// The statement's record when it is a `Record`, else null.
template <typename Record>
Record* statement_as(const script_statement& statement) {
  Record* const* record = std::get_if<Record*>(&statement);
  return record ? *record : nullptr;
}

// Calls `visitor` with a reference to the statement's record.
decltype(auto) visit_statement(const script_statement& statement, auto&& visitor) {
  return std::visit([&](auto* record) -> decltype(auto) { return visitor(*record); }, statement);
}

struct group_statement {
  script_statement_list children;
};

enum class sort_kind { none, by_name, by_alignment, by_name_alignment, by_alignment_name };

// A file or section pattern as the script writes it.
struct wildcard_spec {
  name_pattern name;
  sort_kind sort = sort_kind::none;
  std::vector<name_pattern> excluded_files = {};  // The last one written comes first.
};

enum class keep_mode { collectable, keep };

struct wild_statement {
  // Whether the file pattern is a plain name, which loads that file. With the separator in it, a
  // name only selects among archive members.
  bool names_one_file(char archive_separator) const {
    return file_pattern && !file_pattern->has_wildcards() &&
           file_pattern->text().find(archive_separator) == std::string::npos;
  }

  std::optional<name_pattern> file_pattern;  // Empty for every file.
  bool file_names_sorted = false;
  std::vector<wildcard_spec> section_specs;  // Empty for every section.
  keep_mode keep = keep_mode::collectable;
  script_statement_list children;  // The input sections that matched, and padding.
};

enum class section_type { normal, overlay, noload, noalloc };
enum class section_constraint { none, only_if_ro, only_if_rw, special };

// One ":name" after an output section.
struct phdr_reference {
  std::string_view name;
  bool used = false;
};

using output_section_list = std::list<output_section_statement>;

struct output_section_statement {
  std::string_view name;
  script_statement_list children;
  section_record* section = nullptr;  // Made in the output file when something needs it.

  // Links kept by the `link_script`.
  output_section_list::iterator place_in_list;
  output_section_statement* next_of_same_name = nullptr;

  memory_region* region = nullptr;
  memory_region* lma_region = nullptr;
  fill_pattern fill;
  exp_node* address = nullptr;
  exp_node* load_base = nullptr;
  exp_node* update_dot = nullptr;     // Folded at the section's end; overlays use it.
  std::vector<phdr_reference> phdrs;  // The last one written comes first.

  // Powers of two.
  std::optional<unsigned> subsection_alignment;
  std::optional<unsigned> section_alignment;

  section_constraint constraint = section_constraint::none;
  bool disabled = false;    // Its constraint was not met.
  section_flags flags = 0;  // Section flags to assume while there is no `section`.
  section_type type = section_type::normal;

  bool processed_vma = false;
  bool processed_lma = false;
  bool ignored = false;  // Empty, and of no effect on the layout.
};

// One line of PHDRS.
struct phdr_declaration {
  std::string_view name;
  uint64_t type = 0;
  bool includes_file_header = false;
  bool includes_phdrs = false;
  exp_node* at = nullptr;
  exp_node* flags = nullptr;
};

}  // namespace marlkit::vk
