/*
 * Handlers for options about symbols: which ones are entered, wanted, traced, wrapped or kept, and
 * how unresolved ones are reported. Some pass their argument straight to the builder or the script
 * reader, and the rest record it in the link options. The unresolved-symbol handlers share
 * context.default_report, so their effect depends on the order in which the options are given.
 */
#include <algorithm>

#include "linker/driver/option_actions.h"
#include "support/ascii.h"
#include "support/files.h"

namespace marlkit::vk::option_actions {
namespace {

// Splits at white space by letting end double as the place where the next search begins. For "a b"
// and a newline, the third pass finds no further word, start and end both reach the end of the
// text, and nothing empty is added.
string_set words_of(std::string_view text) {
  string_set words;
  for (auto end = text.begin(); end != text.end();) {
    auto start = std::find_if_not(end, text.end(), is_space);
    end = std::find_if(start, text.end(), is_space);
    if (start != end)
      words.emplace(start, end);
  }
  return words;
}

}  // namespace

void set_entry(option_context& context, option_argument symbol) {
  context.job.builder.add_entry(*symbol, setting_source::command_line);
}

void add_undefined(option_context& context, option_argument symbol) {
  context.job.builder.add_undef(*symbol);
}

void define_symbol(option_context& context, option_argument assignment) {
  context.job.scripts.read_defsym(*assignment);
}

void add_ysym(option_context& context, option_argument symbol) {
  context.options.link_info.notice_hash.emplace(*symbol);
}

void add_wrap(option_context& context, option_argument symbol) {
  context.options.link_info.wrap_hash.emplace(*symbol);
}

void add_keepsyms_file(option_context& context, option_argument file) {
  link_info_record& link = context.options.link_info;
  // The message does not stop the handler: the words of the second file replace the earlier set
  // and are not merged with it.
  if (link.symbol_strip == strip_some)
    context.messages.einfo("%X%P: error: duplicate retain-symbols-file\n");
  std::optional<std::string> text = read_file(std::string(*file));
  if (!text) {
    oxl_set_error(library_error::system_call);
    context.messages.einfo("%X%P: %s: %E\n", *file);
    // Leaving here keeps both keep_hash and symbol_strip as they were when the file cannot be
    // read.
    return;
  }
  link.keep_hash = words_of(*text);
  if (link.symbol_strip != strip_none)
    context.messages.einfo("%P: `-retain-symbols-file' overrides `-s' and `-S'\n");
  link.symbol_strip = strip_some;
}

void report_unresolved_in_objects(option_context& context, option_argument) {
  // Takes the default as it stands now, which is a warning if warn_of_unresolved ran before and no
  // later option changed it.
  context.options.link_info.unresolved_in_objects = context.default_report;
}

void report_unresolved_in_shared_libs(option_context& context, option_argument) {
  context.options.link_info.unresolved_in_shared_libs = context.default_report;
}

// Sets both reports at once, so the kind that is not ignored goes back to the default. With
// "ignore-in-object-files", objects get report_ignore and shared libraries get default_report.
void set_unresolved_policy(option_context& context, option_argument method) {
  bool ignore_objects = method == "ignore-all" || method == "ignore-in-object-files";
  bool ignore_libraries = method == "ignore-all" || method == "ignore-in-shared-libs";
  if (!ignore_objects && !ignore_libraries && method != "report-all")
    context.messages.fatal("%P%F: bad --unresolved-symbols option: %s\n", *method);
  link_info_record& link = context.options.link_info;
  link.unresolved_in_objects = ignore_objects ? report_ignore : context.default_report;
  link.unresolved_in_shared_libs = ignore_libraries ? report_ignore : context.default_report;
}

void warn_of_unresolved(option_context& context, option_argument) {
  // This call deals with the reports that earlier options have set, and the new default deals with
  // the options still to come.
  replace_report_method(context.options.link_info, report_error, report_warning);
  context.default_report = report_warning;
}

void fail_on_unresolved(option_context& context, option_argument) {
  replace_report_method(context.options.link_info, report_warning, report_error);
  context.default_report = report_error;
}

void set_hash_size(option_context& context, option_argument size) {
  // Zero is refused like text that is no number, and the earlier size stays.
  if (uint64_t number = parse_unsigned(*size, 0).value)
    context.options.config.hash_size = number;
  else
    context.messages.einfo("%P%X: --hash-size needs a numeric argument\n");
}

void reduce_memory_overheads(option_context& context, option_argument) {
  constexpr uint64_t small_hash_size = 1021;
  context.options.link_info.reduce_memory_overheads = true;
  // A size that was asked for wins in either order: one set before is kept, and a later
  // --hash-size overwrites 1021.
  if (context.options.config.hash_size == 0)
    context.options.config.hash_size = small_hash_size;
}

}  // namespace marlkit::vk::option_actions
