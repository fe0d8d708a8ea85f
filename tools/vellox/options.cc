/*
 * Turns the command line into one dump_options value. Each parsed option first goes through two
 * tables that switch on plain settings, then to one of two switches, depending on whether it came
 * with an argument. The tables differ in one way: a run needs a setting from the first, while the
 * second only changes how things are shown. Errors in values end the process on the spot, so what
 * is returned has passed these checks.
 */
#include "tools/vellox/options.h"

#include <algorithm>

#include "support/ascii.h"
#include "support/options.h"
#include "tools/common/command_line.h"
#include "tools/common/report.h"
#include "tools/vellox/usage.h"

namespace marlkit::vellox {
namespace {

// These share a switch with the letter options, so their values must stay clear of the character
// codes.
enum long_only_code {
  option_adjust_vma = first_long_only_code,
  option_dwarf,
  option_endian,
  option_file_start_context,
  option_insn_width,
  option_no_show_raw_insn,
  option_prefix,
  option_prefix_addresses,
  option_prefix_strip,
  option_show_raw_insn,
  option_special_syms,
  option_start_address,
  option_stop_address,
};

using enum argument_kind;

// One colon marks a required argument and two an optional one. C has none here, so a demangling
// style can only be given through the long form.
constexpr char short_options[] = "pib:m:M:VvCdDlfFaHhrRtTxsSI:j:wE:zgeGW::";

// A long option that carries a letter is handled exactly as that letter is; two names may share
// one, as both spellings of 'h' do.
constexpr long_option long_options[] = {
    {"adjust-vma", required, option_adjust_vma},
    {"all-headers", none, 'x'},
    {"private-headers", none, 'p'},
    {"architecture", required, 'm'},
    {"archive-headers", none, 'a'},
    {"debugging", none, 'g'},
    {"debugging-tags", none, 'e'},
    {"demangle", optional, 'C'},
    {"disassemble", none, 'd'},
    {"disassemble-all", none, 'D'},
    {"disassembler-options", required, 'M'},
    {"disassemble-zeroes", none, 'z'},
    {"dynamic-reloc", none, 'R'},
    {"dynamic-syms", none, 'T'},
    {"endian", required, option_endian},
    {"file-headers", none, 'f'},
    {"file-offsets", none, 'F'},
    {"file-start-context", none, option_file_start_context},
    {"full-contents", none, 's'},
    {"headers", none, 'h'},
    {"help", none, 'H'},
    {"info", none, 'i'},
    {"line-numbers", none, 'l'},
    {"no-show-raw-insn", none, option_no_show_raw_insn},
    {"prefix-addresses", none, option_prefix_addresses},
    {"reloc", none, 'r'},
    {"section", required, 'j'},
    {"section-headers", none, 'h'},
    {"show-raw-insn", none, option_show_raw_insn},
    {"source", none, 'S'},
    {"special-syms", none, option_special_syms},
    {"include", required, 'I'},
    {"dwarf", optional, option_dwarf},
    {"stabs", none, 'G'},
    {"start-address", required, option_start_address},
    {"stop-address", required, option_stop_address},
    {"syms", none, 't'},
    {"target", required, 'b'},
    {"version", none, 'V'},
    {"wide", none, 'w'},
    {"prefix", required, option_prefix},
    {"prefix-strip", required, option_prefix_strip},
    {"insn-width", required, option_insn_width},
};

// At least one of these must be on.
constexpr switch_setting<dump_options> actions[] = {
    {&dump_options::dump_ar_hdrs, "ax"},
    {&dump_options::dump_file_header, "fx"},
    {&dump_options::dump_private_headers, "px"},
    {&dump_options::dump_section_headers, "hx"},
    {&dump_options::dump_symtab, "tx"},
    {&dump_options::dump_dynamic_symtab, "T"},
    {&dump_options::dump_reloc_info, "rx"},
    {&dump_options::dump_dynamic_reloc_info, "R"},
    {&dump_options::dump_section_contents, "s"},
    {&dump_options::dump_stab_section_info, "G"},
    {&dump_options::dump_dwarf_section_info, "W", option_dwarf},
    {&dump_options::dump_debugging, "ge"},
    {&dump_options::disassemble, "dDS"},
    {&dump_options::formats_info, "i"},
    {&dump_options::show_version, "vV"},
};

// None of these counts as something to print, so -l alone ends in the usage text. A letter may
// stand in both tables: -S turns on disassembly above and source lines here.
constexpr switch_setting<dump_options> modifiers[] = {
    {&dump_options::dump_debugging_tags, "e"},
    {&dump_options::do_demangle, "Ce"},
    {&dump_options::disassemble_all, "D"},
    {&dump_options::disassemble_zeroes, "z"},
    {&dump_options::with_source_code, "S"},
    {&dump_options::with_line_numbers, "l"},
    {&dump_options::wide_output, "w"},
    {&dump_options::display_file_offsets, "F"},
    {&dump_options::file_start_context, "", option_file_start_context},
    {&dump_options::prefix_addresses, "", option_prefix_addresses},
    {&dump_options::dump_special_syms, "", option_special_syms},
};

byte_order parse_endian_letter(std::string_view letter) {
  if (letter == "B")
    return byte_order::big;
  if (letter == "L")
    return byte_order::little;
  non_fatal("unrecognized -E option");
  usage(stderr, EXIT_FAILURE);
}

// Accepts a leading part of either word, so "b" or "lit" will do. An empty word fits both and
// gives big, which is tested first.
byte_order parse_endian_word(std::string_view word) {
  if (std::string_view("big").starts_with(word))
    return byte_order::big;
  if (std::string_view("little").starts_with(word))
    return byte_order::little;
  non_fatal("unrecognized --endian type `%s'", word);
  usage(stderr, EXIT_FAILURE);
}

// This and set_stop_address make the same check, because the options may come in either order and
// only the later one can see both values. Equal addresses are refused: a stop of 0x100 followed by
// a start of 0x100 is fatal.
void set_start_address(dump_options& options, std::string_view text) {
  options.start_address = parse_vma(text, "--start-address");
  if (options.stop_address != no_address && options.start_address >= options.stop_address)
    fatal("error: the start address should be before the end address");
}

void set_stop_address(dump_options& options, std::string_view text) {
  options.stop_address = parse_vma(text, "--stop-address");
  if (options.start_address != no_address && options.stop_address <= options.start_address)
    fatal("error: the stop address should be after the start address");
}

int parse_prefix_strip(std::string_view text) {
  const auto levels = static_cast<int>(parse_signed(text, 10).value);
  if (levels < 0)
    fatal("error: prefix strip must be non-negative");
  return levels;
}

// Zero is refused because insn_width uses it to mean that no width was given.
int parse_insn_width(std::string_view text) {
  const auto width = static_cast<int>(parse_unsigned(text, 0).value);
  if (width <= 0)
    fatal("error: instruction width must be positive");
  return width;
}

void take_argument(dump_options& options, int code, std::string_view argument) {
  switch (code) {
    case 'b': options.target = argument; break;
    case 'm': options.machine = argument; break;
    case 'C': options.demangling = parse_demangling_style(argument); break;
    case 'E': options.endian = parse_endian_letter(argument); break;
    case 'j': options.only_list.emplace_back(argument); break;
    case 'I':
      // An empty directory would later be joined as "/name" and make the source search look in the
      // root.
      if (!argument.empty())
        options.include_paths.emplace_back(argument);
      break;
    case 'M':
      // Repeated options add up: -M a -M b gives "a,b".
      options.disassembler_options = options.disassembler_options
                                         ? concat({*options.disassembler_options, ",", argument})
                                         : std::string(argument);
      break;
    case 'W':
      // Selections are merged, so several -W and --dwarf options widen the set and do not replace
      // each other.
      options.dwarf_sections |= dwarf_dump::dwarf_select_sections_by_letters(argument);
      break;
    case option_dwarf:
      options.dwarf_sections |= dwarf_dump::dwarf_select_sections_by_names(argument);
      break;
    case option_endian: options.endian = parse_endian_word(argument); break;
    case option_adjust_vma: options.adjust_section_vma = parse_vma(argument, "--adjust-vma"); break;
    case option_start_address: set_start_address(options, argument); break;
    case option_stop_address: set_stop_address(options, argument); break;
    case option_prefix:
      // "/src//" becomes "/src". For "/" alone the search finds nothing, npos + 1 wraps to 0, and
      // the prefix is empty but still set.
      options.prefix = argument.substr(0, argument.find_last_not_of('/') + 1);
      break;
    case option_prefix_strip: options.prefix_strip = parse_prefix_strip(argument); break;
    case option_insn_width: options.insn_width = parse_insn_width(argument); break;
  }
}

// Most codes match no case here, as the tables have already dealt with them. The two usage calls
// need no break, since usage does not return.
void take_plain_option(dump_options& options, int code) {
  switch (code) {
    case 'W':
    case option_dwarf: options.dwarf_sections |= dwarf_dump::dwarf_select_sections_all(); break;
    // The setting has three states: the last of the two options wins, and with neither it stays
    // unset, which is not the same as false.
    case option_show_raw_insn: options.show_raw_insn = true; break;
    case option_no_show_raw_insn: options.show_raw_insn = false; break;
    case 'H': usage(stdout, EXIT_SUCCESS);
    case bad_option_code: usage(stderr, EXIT_FAILURE);
  }
}

}  // namespace

// Addresses below the section count as offset 0, and the stop is capped at the section's size.
// With vma 0x1000 and size 0x200, a start of 0x1080 and a stop of 0x1300 give 0x80 to 0x200. The
// start is not capped: 0x1400 gives 0x400, past the stop, so callers must test empty() before
// using size().
offset_range dump_options::range_within(const section_record& section) const {
  const auto offset_of = [&](uint64_t address) { return address - std::min(address, section.vma); };
  return {.start = start_address == no_address ? 0 : offset_of(start_address),
          .stop = stop_address == no_address ? section.size
                                             : std::min(offset_of(stop_address), section.size)};
}

dump_options parse_options(std::span<const std::string> arguments) {
  dump_options options;
  option_parser parser(arguments, short_options, long_options);
  while (const std::optional<parsed_option> option = parser.next()) {
    // Both tables see every option, with or without an argument, so -W with letters still counts
    // as an action.
    turn_on(options, actions, option->code);
    turn_on(options, modifiers, option->code);
    if (option->argument)
      take_argument(options, option->code, *option->argument);
    else
      take_plain_option(options, option->code);
  }
  // This comes before the check for an action and before the operands are read, so asking for the
  // version needs no file.
  if (options.show_version)
    print_version("vellox");
  if (std::ranges::none_of(actions, [&](const auto& action) { return options.*action.setting; }))
    usage(stderr, no_action_status);

  options.files = parser.operands();
  if (options.files.empty())
    options.files = {"a.out"};
  return options;
}

}  // namespace marlkit::vellox
