// What each option does. An option that only sets a field uses `set` or `store`.
#pragma once

#include <type_traits>

#include "linker/driver/option_context.h"

namespace marlkit::vk::option_actions {

// The field, in whichever of the option records it belongs to.
template <typename Record, typename Value>
Value& field_of(linker_options& options, Value Record::*field) {
  if constexpr (std::is_same_v<Record, link_info_record>)
    return options.link_info.*field;
  else if constexpr (std::is_same_v<Record, vk_config>)
    return options.config.*field;
  else if constexpr (std::is_same_v<Record, vk_command_line_args>)
    return options.command_line.*field;
  else
    return options.*field;
}

template <auto Field, auto Value>
void set(option_context& context, option_argument) {
  field_of(context.options, Field) = Value;
}

template <auto Field>
void store(option_context& context, option_argument text) {
  field_of(context.options, Field) = *text;
}

inline void ignore(option_context&, option_argument) {}

// For unresolved symbols of both objects and shared libraries.
inline void replace_report_method(link_info_record& link, report_method from, report_method to) {
  for (report_method* method : {&link.unresolved_in_objects, &link.unresolved_in_shared_libs}) {
    if (*method == from)
      *method = to;
  }
}

// Inputs and where they are sought.
option_action add_library;
option_action add_library_directory;
option_action set_default_directories;
option_action add_architecture;
option_action set_input_format;
option_action add_just_symbols;
option_action start_group;
option_action end_group;
option_action choose_library_kind;
option_action read_script;
option_action read_mri_script;
option_action read_version_script;

// The kind of output and its layout.
option_action set_output;
option_action set_output_format;
option_action set_nmagic;
option_action set_omagic;
option_action clear_omagic;
option_action make_relocatable;
option_action make_relocatable_with_constructors;
option_action make_task_link;
option_action set_optimization;
option_action set_small_data_size;
option_action add_unique;
option_action set_common_order;
option_action set_section_order;
option_action split_by_file;
option_action split_by_reloc;
option_action set_section_start;
option_action set_bss_start;
option_action set_data_start;
option_action set_text_start;
option_action set_text_segment_start;

// Symbols.
option_action set_entry;
option_action add_undefined;
option_action define_symbol;
option_action add_ysym;
option_action add_wrap;
option_action add_keepsyms_file;
option_action report_unresolved_in_objects;
option_action report_unresolved_in_shared_libs;
option_action set_unresolved_policy;
option_action warn_of_unresolved;
option_action fail_on_unresolved;
option_action set_hash_size;
option_action reduce_memory_overheads;

// Dynamic linking, which is accepted on the command line though no emulation does it.
option_action make_shared;
option_action make_position_independent;
option_action add_auxiliary_filter;
option_action add_run_path;
option_action add_link_path;
option_action set_spare_dynamic_tags;
option_action check_assert_keyword;
option_action list_dynamic_data;
option_action list_cpp_new;
option_action list_cpp_typeinfo;
option_action read_dynamic_list;

// What the linker tells.
option_action print_help;
option_action print_target_help;
option_action print_version;
option_action print_version_and_exit;
option_action print_version_and_emulations;
option_action be_verbose;
option_action print_map;
option_action request_cross_references;
option_action enable_demangling;

}  // namespace marlkit::vk::option_actions
