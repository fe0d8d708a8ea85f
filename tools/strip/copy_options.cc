#include "tools/strip/copy_options.h"

#include "support/ascii.h"
#include "tools/common/command_line.h"
#include "tools/common/report.h"
#include "tools/strip/copy_option_table.h"
#include "tools/strip/pe_arguments.h"
#include "tools/strip/section_arguments.h"
#include "tools/strip/symbol_lists.h"
#include "tools/strip/usage.h"

namespace marlkit::strip {
namespace {

int64_t parse_count(std::string_view text) {
  return parse_signed(text, 10).value;
}

// Each `apply_` function takes one family of options, and is false for any other option.
class copy_option_reader {
 public:
  explicit copy_option_reader(copy_command& command)
      : command_(command),
        settings_(command.settings),
        redefinitions_(settings_.redefine_sym_list) {}

  bool apply(const parsed_option& option) {
    const int code = option.code;
    const std::string argument(option.argument.value_or(""));
    return apply_shared_option(option, settings_, command_.reports) ||
           apply_file_option(code, argument) || apply_section_option(code, argument) ||
           apply_address_option(code, argument) || apply_contents_option(code, argument) ||
           apply_symbol_option(code, argument) || apply_symbol_list_option(code, argument) ||
           apply_format_option(code, argument);
  }

 private:
  bool apply_file_option(int code, const std::string& argument) {
    switch (code) {
      case 's': settings_.input_target = argument; break;
      case 'd': settings_.output_target = argument; break;
      case 'B': set_architecture(argument); break;
      case option_alt_machine_code: set_alternative_machine(argument); break;
      case option_debugging: settings_.convert_debugging = true; break;
      case option_readonly_text: set_file_flag(WP_TEXT); break;
      case option_writable_text: clear_file_flag(WP_TEXT); break;
      case option_pure: set_file_flag(D_PAGED); break;
      case option_impure: clear_file_flag(D_PAGED); break;
      case 'h':
      case 'H': copy_usage(EXIT_SUCCESS);
      default: return false;
    }
    return true;
  }

  bool apply_section_option(int code, const std::string& argument) {
    switch (code) {
      case 'j': copy_only_section(settings_, argument); break;
      case option_set_section_flags: set_section_flags(settings_, argument); break;
      case option_rename_section: rename_section(settings_, argument); break;
      case option_add_section: add_section(settings_, argument); break;
      case option_add_gnu_debuglink: settings_.gnu_debuglink_filename = argument; break;
      case option_prefix_sections: settings_.prefix_sections_string = argument; break;
      case option_prefix_alloc_sections: settings_.prefix_alloc_sections_string = argument; break;
      default: return false;
    }
    return true;
  }

  bool apply_address_option(int code, const std::string& argument) {
    switch (code) {
      case option_change_addresses:
        settings_.change_section_address = parse_vma(argument, "--change-addresses");
        settings_.change_start = settings_.change_section_address;
        break;
      case option_change_start:
        settings_.change_start = parse_vma(argument, "--change-start");
        break;
      case option_set_start: settings_.set_start = parse_vma(argument, "--set-start"); break;
      case option_change_section_address:
        change_section_address(settings_, argument, changed_address::both);
        break;
      case option_change_section_lma:
        change_section_address(settings_, argument, changed_address::lma);
        break;
      case option_change_section_vma:
        change_section_address(settings_, argument, changed_address::vma);
        break;
      case option_change_warnings: command_.change_warnings = true; break;
      case option_no_change_warnings: command_.change_warnings = false; break;
      default: return false;
    }
    return true;
  }

  bool apply_contents_option(int code, const std::string& argument) {
    switch (code) {
      case 'i': set_interleave(parse_count(argument)); break;
      case 'b': set_byte(parse_count(argument)); break;
      case option_reverse_bytes: set_reversal(parse_count(argument)); break;
      case option_gap_fill: set_gap_fill(parse_vma(argument, "--gap-fill")); break;
      case option_pad_to: settings_.pad_to = parse_vma(argument, "--pad-to"); break;
      case option_extract_symbol: settings_.extract_symbol = true; break;
      default: return false;
    }
    return true;
  }

  bool apply_symbol_option(int code, const std::string& argument) {
    switch (code) {
      case 'S': settings_.strip_symbols = strip_level::all; break;
      case 'L': settings_.localize_specific_htab.insert(argument); break;
      case 'G': settings_.keepglobal_specific_htab.insert(argument); break;
      case 'W': settings_.weaken_specific_htab.insert(argument); break;
      case option_globalize_symbol: settings_.globalize_specific_htab.insert(argument); break;
      case option_strip_unneeded_symbol: settings_.strip_unneeded_htab.insert(argument); break;
      case option_weaken: settings_.weaken = true; break;
      case option_localize_hidden: settings_.localize_hidden = true; break;
      case option_prefix_symbols: settings_.prefix_symbols_string = argument; break;
      case option_change_leading_char: settings_.change_leading_char = true; break;
      case option_remove_leading_char: settings_.remove_leading_char = true; break;
      case option_redefine_syms: redefinitions_.append_file(argument); break;
      case option_redefine_sym: {
        const auto [old_name, new_name] = split_assignment(argument, "--redefine-sym");
        redefinitions_.append("--redefine-sym", old_name, new_name);
        break;
      }
      default: return false;
    }
    return true;
  }

  string_set* table_for_list(int code) const {
    switch (code) {
      case option_keep_symbols: return &settings_.keep_specific_htab;
      case option_strip_symbols: return &settings_.strip_specific_htab;
      case option_strip_unneeded_symbols: return &settings_.strip_unneeded_htab;
      case option_localize_symbols: return &settings_.localize_specific_htab;
      case option_globalize_symbols: return &settings_.globalize_specific_htab;
      case option_keep_global_symbols: return &settings_.keepglobal_specific_htab;
      case option_weaken_symbols: return &settings_.weaken_specific_htab;
      default: return nullptr;
    }
  }

  bool apply_symbol_list_option(int code, const std::string& file_name) {
    string_set* table = table_for_list(code);
    if (table && !add_specific_symbols(file_name, *table))
      command_.has_empty_symbol_list = true;
    return table != nullptr;
  }

  bool apply_format_option(int code, const std::string& argument) {
    switch (code) {
      case option_srec_len:
        settings_.srec.bytes_per_record = parse_vma(argument, "--srec-len");
        break;
      case option_srec_force_s3: settings_.srec.force_s3 = true; break;
      case option_long_section_names: check_long_section_names(argument); break;
      case option_file_alignment: parse_vma(argument, "--file-alignment"); break;
      case option_image_base: parse_vma(argument, "--image-base"); break;
      case option_section_alignment: parse_vma(argument, "--section-alignment"); break;
      case option_heap: check_heap_sizes(argument); break;
      case option_stack: check_stack_sizes(argument); break;
      case option_subsystem: check_subsystem(argument); break;
      default: return false;
    }
    return true;
  }

  void set_architecture(std::string_view name) {
    settings_.binary_architecture = oxl_scan_arch(name);
    if (!settings_.binary_architecture)
      fatal("architecture %s unknown", name);
  }

  void set_alternative_machine(std::string_view number) {
    settings_.use_alt_mach_code = parse_unsigned(number, 0).value;
    if (settings_.use_alt_mach_code == 0)
      fatal("unable to parse alternative machine code");
  }

  void set_file_flag(object_flags flag) {
    settings_.oxl_flags_to_set |= flag;
    settings_.oxl_flags_to_clear &= ~flag;
  }

  void clear_file_flag(object_flags flag) {
    settings_.oxl_flags_to_clear |= flag;
    settings_.oxl_flags_to_set &= ~flag;
  }

  void set_interleave(int64_t count) {
    if (count < 1)
      fatal("interleave must be positive");
    settings_.interleave = count;
  }

  void set_byte(int64_t number) {
    if (number < 0)
      fatal("byte number must be non-negative");
    settings_.copy_byte = number;
  }

  void set_reversal(int64_t width) {
    if (width <= 0 || width % 2 != 0)
      fatal("number of bytes to reverse must be positive and even");
    const uint64_t previous = std::exchange(settings_.reverse_bytes, width);
    if (previous != 0 && previous != settings_.reverse_bytes)
      non_fatal("Warning: ignoring previous --reverse-bytes value of %d", previous);
  }

  void set_gap_fill(uint64_t value) {
    const auto byte = static_cast<uint8_t>(value);
    if (byte != value)
      non_fatal("Warning: truncating gap-fill from 0x%s to 0x%x", format("%016lx", value), byte);
    settings_.gap_fill = byte;
  }

  copy_command& command_;
  copy_settings& settings_;
  redefinition_list redefinitions_;
};

}  // namespace

copy_command parse_copy_options(std::span<const std::string> arguments) {
  copy_command command;
  option_parser parser(arguments, copy_short_options, copy_long_options());
  copy_option_reader reader(command);
  while (const std::optional<parsed_option> option = parser.next()) {
    if (!reader.apply(*option))
      copy_usage(EXIT_FAILURE);
  }
  command.operands = parser.operands();
  return command;
}

}  // namespace marlkit::strip
