/*
 * Turns the words of the command line into settings in `chosen`. A loop takes one option at a time
 * from the parser and offers its code to a chain of handlers until one claims it: a table of
 * flags, then switches for values, listings and reports, then a list of codes to ignore. Options
 * take effect from left to right, so a later flag overrides an earlier one, while sources, include
 * directories and symbol definitions accumulate. Standard input stands in when no source is named.
 */
#include "assembler/driver/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "assembler/driver/usage.h"
#include "support/ascii.h"
#include "support/options.h"
#include "support/program.h"

namespace marlkit::qs {
namespace {

// Short options are reported by their letter, so these codes start at first_long_only_code to stay
// apart from the letters. A long option with a short twin has no entry here: its row in
// long_options carries the letter, as --keep-locals carries 'L', and both spellings reach the same
// handler.
enum option_code : int {
  option_alternate = first_long_only_code,
  option_al,
  option_debug_prefix_map,
  option_defsym,
  option_dump_config,
  option_emulation,
  option_execstack,
  option_noexecstack,
  option_fatal_warnings,
  option_gdwarf2,
  option_gstabs,
  option_gstabs_plus,
  option_hash_size,
  option_help,
  option_listing_lhs_width,
  option_listing_lhs_width2,
  option_listing_rhs_width,
  option_listing_cont_lines,
  option_dependency_file,
  option_nocpp,
  option_reduce_memory_overheads,
  option_statistics,
  option_strip_local_absolute,
  option_version,
  option_target_help,
  option_traditional_format,
  option_warn,
  option_big_endian,
  option_little_endian,
  option_32bit_doubles,
  option_64bit_doubles,
  option_conventional_section_names,
  option_vendor_section_names,
  option_small_data_limit,
  option_relax,
};

// The leading "-" keeps file names in their place among the options.
constexpr char short_options[] = "-JLMRWZa::Dfg::I:o:vwX";

// Several spellings may share a code, as EB and mbig-endian-data do. A new code also needs a row
// in flag_settings or ignored_options, or a case in one of the apply functions; otherwise run()
// rejects it.
constexpr long_option long_options[] = {
    {"alternate", argument_kind::none, option_alternate},
    {"a", argument_kind::optional, 'a'},
    {"al", argument_kind::optional, option_al},
    {"debug-prefix-map", argument_kind::required, option_debug_prefix_map},
    {"defsym", argument_kind::required, option_defsym},
    {"dump-config", argument_kind::none, option_dump_config},
    {"emulation", argument_kind::required, option_emulation},
    {"execstack", argument_kind::none, option_execstack},
    {"noexecstack", argument_kind::none, option_noexecstack},
    {"fatal-warnings", argument_kind::none, option_fatal_warnings},
    {"gdwarf-2", argument_kind::none, option_gdwarf2},
    {"gdwarf2", argument_kind::none, option_gdwarf2},
    {"gen-debug", argument_kind::none, 'g'},
    {"gstabs", argument_kind::none, option_gstabs},
    {"gstabs+", argument_kind::none, option_gstabs_plus},
    {"hash-size", argument_kind::required, option_hash_size},
    {"help", argument_kind::none, option_help},
    {"keep-locals", argument_kind::none, 'L'},
    {"listing-lhs-width", argument_kind::required, option_listing_lhs_width},
    {"listing-lhs-width2", argument_kind::required, option_listing_lhs_width2},
    {"listing-rhs-width", argument_kind::required, option_listing_rhs_width},
    {"listing-cont-lines", argument_kind::required, option_listing_cont_lines},
    {"MD", argument_kind::required, option_dependency_file},
    {"mri", argument_kind::none, 'M'},
    {"nocpp", argument_kind::none, option_nocpp},
    {"no-warn", argument_kind::none, 'W'},
    {"reduce-memory-overheads", argument_kind::none, option_reduce_memory_overheads},
    {"statistics", argument_kind::none, option_statistics},
    {"strip-local-absolute", argument_kind::none, option_strip_local_absolute},
    {"version", argument_kind::none, option_version},
    {"verbose", argument_kind::none, 'v'},
    {"target-help", argument_kind::none, option_target_help},
    {"traditional-format", argument_kind::none, option_traditional_format},
    {"warn", argument_kind::none, option_warn},
    {"mbig-endian-data", argument_kind::none, option_big_endian},
    {"mlittle-endian-data", argument_kind::none, option_little_endian},
    {"EB", argument_kind::none, option_big_endian},
    {"EL", argument_kind::none, option_little_endian},
    {"m32bit-doubles", argument_kind::none, option_32bit_doubles},
    {"m64bit-doubles", argument_kind::none, option_64bit_doubles},
    {"muse-conventional-section-names", argument_kind::none, option_conventional_section_names},
    {"muse-renesas-section-names", argument_kind::none, option_vendor_section_names},
    {"msmall-data-limit", argument_kind::none, option_small_data_limit},
    {"relax", argument_kind::none, option_relax},
};

// Options that do nothing but set flags. One that sets two has two rows.
struct flag_setting {
  int code;
  bool options::*flag;
  bool value;
};

// Paired rows keep opposing flags in step: --execstack --noexecstack ends with flag_execstack
// false and flag_noexecstack true. For warnings the link goes one way: --fatal-warnings clears
// flag_no_warnings, but -W leaves flag_fatal_warnings as it was.
constexpr flag_setting flag_settings[] = {
    {'L', &options::flag_keep_locals, true},
    {'M', &options::flag_mri, true},
    {'R', &options::flag_readonly_data_in_text, true},
    {'W', &options::flag_no_warnings, true},
    {'Z', &options::flag_always_generate_output, true},
    {'f', &options::flag_no_comments, true},
    {option_execstack, &options::flag_execstack, true},
    {option_execstack, &options::flag_noexecstack, false},
    {option_noexecstack, &options::flag_noexecstack, true},
    {option_noexecstack, &options::flag_execstack, false},
    {option_fatal_warnings, &options::flag_fatal_warnings, true},
    {option_fatal_warnings, &options::flag_no_warnings, false},
    {option_warn, &options::flag_fatal_warnings, false},
    {option_warn, &options::flag_no_warnings, false},
    {option_statistics, &options::flag_print_statistics, true},
    {option_strip_local_absolute, &options::flag_strip_local_absolute, true},
    {option_traditional_format, &options::flag_traditional_format, true},
    {option_big_endian, &options::target_big_endian, true},
    {option_little_endian, &options::target_big_endian, false},
    {option_conventional_section_names, &options::rx_use_conventional_section_names, true},
    {option_vendor_section_names, &options::rx_use_conventional_section_names, false},
    {option_small_data_limit, &options::rx_use_small_data_limit, true},
    {option_relax, &options::linkrelax, true},
};

// Accepted so that existing build scripts keep working.
constexpr int ignored_options[] = {'D', 'J',          'w',
                                   'X', option_nocpp, option_reduce_memory_overheads};

// Each letter adds its bits to options::listing; add_listing_letters treats a letter without a row
// here as fatal.
constexpr std::pair<char, unsigned> listing_letters[] = {
    {'c', list_no_false_conditionals},
    {'d', list_no_debugging},
    {'g', list_general_information},
    {'h', list_high_level_source},
    {'l', list_assembly},
    {'m', list_macro_expansions},
    {'n', list_no_forms},
    {'s', list_symbols},
};

// Text that is no number gives 0.
int decimal_value(std::string_view text) {
  // The clamp comes before the cast so that a number too large for int stops at the limit:
  // 3000000000 gives 2147483647, where a bare cast would give a negative number.
  return static_cast<int>(std::clamp<int64_t>(parse_signed(text, 10).value, INT32_MIN, INT32_MAX));
}

class command_line_parser {
 public:
  command_line_parser(std::span<const std::string> arguments, options& chosen, diagnostics& diag)
      : arguments_(arguments),
        parser_(arguments, short_options, long_options, long_option_style::one_or_two_dashes),
        options_(chosen),
        diag_(diag) {}

  void run();

 private:
  bool set_flags(int code);
  bool apply_value_option(int code, std::string_view argument);
  bool apply_listing_option(const parsed_option& option);
  bool apply_report_option(int code);
  void add_source_file(std::string_view name);
  void add_include_dir(std::string_view directory);
  void add_defsym(std::string_view definition);
  void add_listing_letters(std::string_view letters);
  std::string_view current_word() const;
  std::string_view text_after_letter_a() const;

  // The same words that parser_ walks, so its position() can serve as an index here. The first is
  // the program name.
  std::span<const std::string> arguments_;
  option_parser parser_;
  options& options_;
  diagnostics& diag_;
  bool version_printed_ = false;
};

void command_line_parser::run() {
  while (std::optional<parsed_option> option = parser_.next()) {
    if (option->code == bad_option_code)
      xexit(EXIT_FAILURE);
    // From here on an absent argument looks like an empty one. apply_listing_option gets the whole
    // option because -al has to tell the two apart.
    std::string_view argument = option->argument.value_or("");
    // The chain stops at the first handler that returns true, so a handler must return false, and
    // leave the settings alone, for a code that it does not own.
    bool known = set_flags(option->code) || apply_value_option(option->code, argument) ||
                 apply_listing_option(*option) || apply_report_option(option->code) ||
                 std::ranges::count(ignored_options, option->code) != 0;
    if (!known) {
      diag_.bad("unrecognized option -%c%s", option->code, argument);
      xexit(EXIT_FAILURE);
    }
  }
  for (const std::string& name : parser_.operands())
    add_source_file(name);
  // Going through add_source_file turns the "-" into the empty name that stands for standard
  // input.
  if (options_.source_files.empty())
    add_source_file("-");
}

bool command_line_parser::set_flags(int code) {
  bool found = false;
  for (const flag_setting& setting : flag_settings) {
    // No return at the first match, since a code may have a second row.
    if (setting.code == code) {
      options_.*setting.flag = setting.value;
      found = true;
    }
  }
  return found;
}

bool command_line_parser::apply_value_option(int code, std::string_view argument) {
  switch (code) {
    case operand_code: add_source_file(argument); return true;
    case 'o': options_.out_file_name = argument; return true;
    case 'I': add_include_dir(argument); return true;
    case option_dependency_file: options_.dep_file = argument; return true;
    case option_defsym: add_defsym(argument); return true;
    case 'g':
    case option_gdwarf2: options_.debug_type = debug_format::dwarf2; return true;
    // Running on into the next case sets both fields. A later --gstabs or -g changes only the
    // format, so the extensions stay on.
    case option_gstabs_plus: options_.use_zep_debug_info_extensions = true; [[fallthrough]];
    case option_gstabs: options_.debug_type = debug_format::stabs; return true;
    case option_debug_prefix_map:
      if (!options_.debug_prefix_maps.add(argument))
        diag_.fatal("invalid argument '%s' to -fdebug-prefix-map", argument);
      return true;
    case option_32bit_doubles: options_.elf_flags &= ~elf_flag_64bit_doubles; return true;
    case option_64bit_doubles: options_.elf_flags |= elf_flag_64bit_doubles; return true;
    case option_hash_size:  // Only checked: the tables size themselves.
      if (parse_unsigned(argument, 0).value == 0)
        diag_.fatal("--hash-size needs a numeric argument");
      return true;
    case option_emulation: diag_.fatal("emulations not handled in this configuration");
    default: return false;
  }
}

bool command_line_parser::apply_listing_option(const parsed_option& option) {
  int number = decimal_value(option.argument.value_or(""));
  switch (option.code) {
    case option_alternate:
      // The raw word tells the full name from a shortened one. For "alt" the letters are "lt": l
      // is a listing letter but t is not, so add_listing_letters reports a fatal error.
      if (current_word() == "alternate") {
        options_.flag_macro_alternate = true;
        return true;
      }
      // An abbreviation is taken for -a with letters.
      [[fallthrough]];
    case 'a': add_listing_letters(text_after_letter_a()); return true;
    case option_al:
      options_.listing |= list_assembly;
      if (option.argument)
        options_.listing_filename = *option.argument;
      return true;
    case option_listing_lhs_width:
      options_.listing_lhs_width = number;
      // Continuation lines are kept at least as wide as the first line: a first width of 4 raises
      // a second width of 1 to 4, but leaves one of 6 alone.
      options_.listing_lhs_width_second = std::max(options_.listing_lhs_width_second, number);
      return true;
    case option_listing_lhs_width2:
      if (number > options_.listing_lhs_width)
        options_.listing_lhs_width_second = number;
      return true;
    case option_listing_rhs_width: options_.listing_rhs_width = number; return true;
    case option_listing_cont_lines: options_.listing_lhs_cont_lines = number; return true;
    default: return false;
  }
}

// The cases that break have printed what was asked for and end the process with success, so
// nothing further right on the command line is looked at. -v returns instead, and parsing goes on.
bool command_line_parser::apply_report_option(int code) {
  switch (code) {
    case 'v':
      if (!std::exchange(version_printed_, true))
        print_version_id();
      return true;
    case option_help: show_usage(arguments_.front()); break;
    case option_target_help: md_show_usage(); break;
    case option_version: show_version(); break;
    case option_dump_config: dump_config(options_); break;
    default: return false;
  }
  xexit(EXIT_SUCCESS);
}

// The argument that the parser has just finished, without its leading dashes.
std::string_view command_line_parser::current_word() const {
  // position() is already past the finished argument, hence the 1. An option whose argument is a
  // separate word would yield that argument, so this suits only options that keep theirs in the
  // same word.
  std::string_view word = arguments_[parser_.position() - 1];
  return word.substr(word.find_first_not_of('-'));
}

// Taken from the word itself, because the parser drops the "=" of "-a=FILE".
std::string_view command_line_parser::text_after_letter_a() const {
  std::string_view word = current_word();
  // Looks for the letter instead of cutting off one character, so other letters may stand before
  // it: "ahls=out" gives "hls=out", and "Lahls" gives "hls".
  return word.substr(word.find('a') + 1);
}

void command_line_parser::add_source_file(std::string_view name) {
  options_.source_files.emplace_back(name == "-" ? "" : name);
}

void command_line_parser::add_include_dir(std::string_view directory) {
  // The first -I also puts the current directory ahead of its own: -I a -I b gives ".", "a", "b".
  // Without any -I the list stays empty.
  if (options_.include_dirs.empty())
    options_.include_dirs.emplace_back(".");
  options_.include_dirs.emplace_back(directory);
}

void command_line_parser::add_defsym(std::string_view definition) {
  // Only the first "=" separates, so in "a=b=c" the name is "a" and the value is read from "b=c".
  size_t equals = definition.find('=');
  if (equals == std::string_view::npos)
    diag_.fatal("bad defsym; format is --defsym name=value");
  options_.defsyms.push_back({.name = std::string(definition.substr(0, equals)),
                              .value = parse_unsigned(definition.substr(equals + 1), 0).value});
}

void command_line_parser::add_listing_letters(std::string_view letters) {
  // Without an "=", npos makes substr take the whole text. With "hls=out.lst" the bits of h, l and
  // s are added and the listing goes to out.lst.
  size_t equals = letters.find('=');
  for (char letter : letters.substr(0, equals)) {
    const auto* row = std::ranges::find(listing_letters, letter, &std::pair<char, unsigned>::first);
    if (row == std::end(listing_letters))
      diag_.fatal("invalid listing option `%c'", letter);
    options_.listing |= row->second;
  }
  if (equals != std::string_view::npos)
    options_.listing_filename = letters.substr(equals + 1);
  // A bare -a or -a=FILE gets the default set, but only while nothing is chosen yet: -al followed
  // by -a still lists assembly alone.
  if (options_.listing == 0)
    options_.listing = list_default;
}

}  // namespace

void parse_command_line(std::span<const std::string> arguments, options& chosen,
                        diagnostics& diag) {
  // The parser object lasts only for this call; the results are what it has written to `chosen`.
  command_line_parser(arguments, chosen, diag).run();
}

}  // namespace marlkit::qs
