#include "tools/yx/options.h"

#include "support/ascii.h"
#include "support/options.h"
#include "tools/common/command_line.h"
#include "tools/common/report.h"
#include "tools/yx/usage.h"

namespace marlkit::yx {
namespace {

enum long_only_code {
  option_defined_only = first_long_only_code,
  option_no_demangle,
  option_plugin,
  option_size_sort,
  option_special_syms,
  option_stats,
  option_synthetic,
  option_target,
};

using enum argument_kind;

constexpr char short_options[] = "aABCDef:gHhlnopPrSst:uvVvX:";

constexpr long_option long_options[] = {
    {"debug-syms", none, 'a'},
    {"demangle", optional, 'C'},
    {"dynamic", none, 'D'},
    {"extern-only", none, 'g'},
    {"format", required, 'f'},
    {"help", none, 'h'},
    {"line-numbers", none, 'l'},
    {"no-cplus", none, option_no_demangle},
    {"no-demangle", none, option_no_demangle},
    {"no-sort", none, 'p'},
    {"numeric-sort", none, 'n'},
    {"plugin", required, option_plugin},
    {"portability", none, 'P'},
    {"print-armap", none, 's'},
    {"print-file-name", none, 'o'},
    {"print-size", none, 'S'},
    {"radix", required, 't'},
    {"reverse-sort", none, 'r'},
    {"size-sort", none, option_size_sort},
    {"special-syms", none, option_special_syms},
    {"stats", none, option_stats},
    {"synthetic", none, option_synthetic},
    {"target", required, option_target},
    {"defined-only", none, option_defined_only},
    {"undefined-only", none, 'u'},
    {"version", none, 'V'},
};

constexpr switch_setting<list_options> switches[] = {
    {&list_options::print_debug_syms, "a"},
    {&list_options::filename_per_symbol, "Ao"},
    {&list_options::do_demangle, "C"},
    {&list_options::dynamic, "D"},
    {&list_options::external_only, "g"},
    {&list_options::line_numbers, "l"},
    {&list_options::sort_numerically, "nv"},
    {&list_options::no_sort, "p"},
    {&list_options::reverse_sort, "r"},
    {&list_options::print_size, "S"},
    {&list_options::print_armap, "s"},
    {&list_options::undefined_only, "u"},
    {&list_options::show_version, "V"},
    {&list_options::defined_only, "", option_defined_only},
    {&list_options::sort_by_size, "", option_size_sort},
    {&list_options::allow_special_symbols, "", option_special_syms},
    {&list_options::show_stats, "", option_stats},
    {&list_options::show_synthetic, "", option_synthetic},
};

void set_output_format(list_options& options, std::string_view name) {
  if (starts_with_ignoring_case(name, "b"))
    options.format = output_format::bsd;
  else if (starts_with_ignoring_case(name, "s"))
    options.format = output_format::sysv;
  else if (starts_with_ignoring_case(name, "p"))
    options.format = output_format::posix;
  else
    fatal("%s: invalid output format", name);
}

// "x" does not undo an earlier choice.
void set_print_radix(list_options& options, std::string_view name) {
  if (name.starts_with('o'))
    options.print_radix = radix::octal;
  else if (name.starts_with('d'))
    options.print_radix = radix::decimal;
  else if (!name.starts_with('x'))
    fatal("%s: invalid radix", name);
}

void take_option(list_options& options, const parsed_option& option) {
  turn_on(options, switches, option.code);
  switch (option.code) {
    case 'B': options.format = output_format::bsd; break;
    case 'P': options.format = output_format::posix; break;
    case 'f': set_output_format(options, *option.argument); break;
    case 't': set_print_radix(options, *option.argument); break;
    case 'C':
      if (option.argument)
        options.demangling = parse_demangling_style(*option.argument);
      break;
    case 'X':
      if (option.argument != "32_64")
        fatal("Only -X 32_64 is supported");
      break;
    case option_no_demangle: options.do_demangle = false; break;
    case option_target: options.target = *option.argument; break;
    case option_plugin: fatal("sorry - this program has been built without plugin support\n");
    case 'h':
    case 'H': usage(stdout, EXIT_SUCCESS);
    case bad_option_code: usage(stderr, EXIT_FAILURE);
  }
}

}  // namespace

list_options parse_options(std::span<const std::string> arguments) {
  list_options options;
  option_parser parser(arguments, short_options, long_options);
  while (const std::optional<parsed_option> option = parser.next())
    take_option(options, *option);
  if (options.show_version)
    print_version("yx");
  if (options.sort_by_size && options.undefined_only) {
    non_fatal("Using the --size-sort and --undefined-only options together");
    non_fatal("will produce no output, since undefined symbols have no size.");
    xexit(EXIT_SUCCESS);
  }

  options.files = parser.operands();
  if (options.files.empty())
    options.files = {"a.out"};
  options.filename_per_file = options.files.size() > 1;
  return options;
}

}  // namespace marlkit::yx
