// The operations with which options, parsers and the layout add to a `link_script`. Statements go
// to the end of the current list. All texts are copied.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "linker/diagnostics.h"
#include "linker/options.h"
#include "linker/script/expression_builder.h"
#include "linker/script/expression_evaluator.h"
#include "linker/script/link_script.h"

namespace marlkit::vk {

// A setting from the command line holds over one from a script.
enum class setting_source { script, command_line };

// What stands between an output section's name and its opening brace.
struct section_header {
  exp_node* address = nullptr;
  section_type type = section_type::normal;
  exp_node* alignment = nullptr;
  exp_node* subalignment = nullptr;
  exp_node* load_base = nullptr;
  section_constraint constraint = section_constraint::none;
};

// What follows the closing brace of an output section or an overlay.
struct section_trailer {
  std::string_view region = default_region_name;
  std::optional<std::string_view> load_region = {};
  std::vector<std::string_view> phdrs = {};  // In the order written.
  fill_pattern fill = {};
};

enum class overlay_references { allowed, prohibited };

class script_builder {
 public:
  // Starts the tree with the marker of the first file and the "*ABS*" section.
  script_builder(link_script& script, exp_builder& expressions, exp_evaluator& evaluator,
                 linker_options& options, diagnostics& messages);

  void push_stat_ptr(script_statement_list& list) { lists_.push_back(&list); }
  void pop_stat_ptr();
  script_statement_list& current_list() { return *lists_.back(); }

  void add_assignment(exp_node* expression);
  void add_object_symbols();
  void add_constructors();
  void add_sorted_constructors();
  void add_fill(fill_pattern fill);
  void add_data(data_kind kind, exp_node* expression);
  void add_reloc(reloc_code code, const reloc_kind& kind, section_record* section,
                 std::optional<std::string_view> name, exp_node* addend);
  void add_target(std::string_view name);
  void add_insert(std::string_view section_name, insert_side side);
  void section_start(std::string_view section_name, exp_node* address,
                     const segment_start* segment = nullptr);

  // `sections` is in the order written.
  void add_wild(std::optional<wildcard_spec> file, std::vector<wildcard_spec> sections,
                keep_mode keep);

  // Adds the statement that opens the output, once all scripts have been read.
  void add_output_statement();

  void enter_group();
  void leave_group() { pop_stat_ptr(); }

  // `new_afile` makes the record without placing it in the tree.
  input_file_statement& new_afile(std::string_view name, input_file_kind kind,
                                  std::optional<std::string_view> target = {});
  input_file_statement& add_input_file(std::string_view name, input_file_kind kind,
                                       std::optional<std::string_view> target = {});
  void startup(std::string_view file_name);

  // Finds the statement, or makes one in the current list.
  output_section_statement& lookup_output_section(
      std::string_view name, section_constraint constraint = section_constraint::none);
  output_section_statement& enter_output_section_statement(std::string_view name,
                                                           const section_header& header);
  void leave_output_section_statement(const section_trailer& trailer);

  void enter_overlay(exp_node* address, exp_node* subalignment);
  void enter_overlay_section(std::string_view name);
  void leave_overlay_section(fill_pattern fill, std::vector<std::string_view> phdrs);
  void leave_overlay(exp_node* load_base, overlay_references references,
                     const section_trailer& trailer);

  // `header.type` is taken from `type`.
  void new_phdr(phdr_declaration header, exp_node* type);

  void add_output(std::string_view name, setting_source source);
  void add_output_format(std::string_view name, std::optional<std::string_view> big_endian,
                         std::optional<std::string_view> little_endian, setting_source source);
  void add_entry(std::string_view name, setting_source source);
  void default_entry(std::string_view name);
  void add_undef(std::string_view name);
  void add_map(std::string_view letters);
  void set_float(bool enabled) { script_.float_flag = enabled; }
  void add_nocrossref(const std::vector<std::string_view>& section_names);
  void add_unique(std::string_view pattern);

  // Set while a script that was found inside the sysroot is read.
  bool sysrooted_script = false;

 private:
  struct open_overlay {
    exp_node* address;
    exp_node* subalignment;
    exp_node* largest_size = nullptr;
    std::vector<output_section_statement*> members = {};
  };

  struct section_regions {
    memory_region* run;
    memory_region* load;
  };

  template <typename Record>
  Record& append(Record record);
  std::string_view copy(std::string_view text) { return script_.storage.copy(text); }
  std::vector<phdr_reference> phdr_references(const std::vector<std::string_view>& names);
  std::optional<unsigned> alignment_power(exp_node* alignment, std::string_view description);
  section_regions get_regions(const section_trailer& trailer, const exp_node* load_base,
                              const exp_node* address);

  link_script& script_;
  exp_builder& expressions_;
  exp_evaluator& evaluator_;
  linker_options& options_;
  diagnostics& messages_;

  std::vector<script_statement_list*> lists_;
  output_section_statement* current_section_ = nullptr;
  std::optional<open_overlay> overlay_;
  bool had_output_filename_ = false;
  bool had_startup_file_ = false;
};

}  // namespace marlkit::vk
