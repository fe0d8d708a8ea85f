// Everything that the command line and the scripts say about one link: the statement tree, its
// output sections, regions and inputs. It owns them all; a `script_builder` fills it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "linker/diagnostics.h"
#include "linker/script/memory_region.h"
#include "linker/script/statement.h"
#include "support/arena.h"

namespace marlkit::vk {

inline constexpr std::string_view discard_section_name = "/DISCARD/";
inline constexpr std::string_view common_section_name = "COMMON";

// Names of output sections that may not refer to each other.
using nocrossref_group = std::vector<std::string_view>;

class link_script {
 public:
  explicit link_script(diagnostics& messages) : regions(messages) {}
  link_script(const link_script&) = delete;
  link_script& operator=(const link_script&) = delete;

  // The first statement of that name that is not disabled and has the constraint; `none` accepts
  // any.
  output_section_statement* find_output_section(
      std::string_view name, section_constraint constraint = section_constraint::none) const;
  static output_section_statement* next_matching_output_section(
      const output_section_statement& statement, section_constraint constraint);

  // Finds the statement, or makes one at the end of `home`. `special` always makes one.
  output_section_statement& lookup_output_section(std::string_view name,
                                                  section_constraint constraint,
                                                  script_statement_list& home);

  // "*ABS*", which holds whatever stands outside output sections.
  output_section_statement& abs_output_section() { return output_sections.front(); }

  // Appends to `input_file_chain`.
  input_file_statement& make_input_file(std::string_view file_name, std::string_view local_name);
  input_file_statement* find_input_file(std::string_view local_name) const;

  // Gives the marker at the head of the chain a name, and returns it.
  input_file_statement& name_first_file(std::string_view name);

  // The list that a walk descends into after `statement`, or null.
  script_statement_list* children_of(const script_statement& statement);

  // Calls `action` with each statement, depth first.
  void for_each_statement(const auto& action) { for_each_statement(statement_list, action); }
  void for_each_statement(const script_statement_list& list, const auto& action) {
    for (const script_statement& statement : list) {
      action(statement);
      if (const script_statement_list* children = children_of(statement))
        for_each_statement(*children, action);
    }
  }

  // The same, for the records of one kind.
  template <typename Record>
  void for_each(const auto& action) {
    for_each_statement([&](const script_statement& statement) {
      if (Record* record = statement_as<Record>(statement))
        action(*record);
    });
  }

  // Whether `current` starts a new segment: sections of different regions never share one.
  bool override_segment_assignment(const section_record* current, const section_record* previous,
                                   bool new_segment) const;

  // Holds statement records and texts.
  arena storage;

  script_statement_list statement_list;
  script_statement_list constructor_list;
  bool constructors_sorted = false;

  output_section_list output_sections;
  memory_region_list regions;
  std::vector<phdr_declaration> phdrs;
  std::deque<nocrossref_group> nocrossref_list;  // Newest first.
  std::vector<name_pattern> unique_sections;

  std::deque<input_file_statement> input_file_chain;  // Every named input, in order of creation.
  std::vector<input_file_statement*> file_chain;      // The objects in the link, in load order.
  bool has_input_file = false;

  std::optional<std::string_view> entry_symbol;
  bool entry_from_cmdline = false;
  std::string_view entry_symbol_default = "start";
  std::deque<std::string_view> undefined_symbols;  // From -u and EXTERN, newest first.

  // OUTPUT_FORMAT or --oformat; the target in use once the output is open.
  std::optional<std::string_view> output_target;

  // Recorded and never consulted.
  bool float_flag = false;
  bool map_option_f = false;

 private:
  std::unordered_map<std::string_view, output_section_statement*> output_section_table_;
  std::unordered_map<std::string_view, input_file_statement*> input_file_table_;
};

}  // namespace marlkit::vk
