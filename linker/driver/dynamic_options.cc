#include "linker/driver/option_actions.h"
#include "support/ascii.h"

namespace marlkit::vk::option_actions {
namespace {

void note_dynamic_list(vk_command_line_args& settings) {
  if (settings.symbolic_mode == symbolic_binding::all)
    settings.symbolic_mode = symbolic_binding::none;
  if (settings.dynamic_list_kind != dynamic_list_choice::data)
    settings.dynamic_list_kind = dynamic_list_choice::listed;
}

}  // namespace

void make_shared(option_context& context, option_argument) {
  if (!context.options.config.shared_supported)
    context.messages.fatal("%P%F: -shared not supported\n");
  context.options.link_info.shared = true;
  replace_report_method(context.options.link_info, report_unset, report_ignore);
}

void make_position_independent(option_context& context, option_argument) {
  if (!context.options.config.shared_supported)
    context.messages.fatal("%P%F: -pie not supported\n");
  context.options.link_info.shared = true;
  context.options.link_info.pie = true;
}

void add_auxiliary_filter(option_context& context, option_argument library) {
  context.options.command_line.auxiliary.emplace_back(*library);
}

void add_run_path(option_context& context, option_argument path) {
  append_to_separated_string(context.options.command_line.rpath, *path,
                             context.options.config.rpath_separator);
}

void add_link_path(option_context& context, option_argument path) {
  std::optional<std::string>& list = context.options.command_line.rpath_link;
  list = list ? *list + context.options.config.rpath_separator : "";
  *list += *path;
}

void set_spare_dynamic_tags(option_context& context, option_argument count) {
  context.options.link_info.spare_dynamic_tags =
      static_cast<unsigned>(parse_unsigned(*count, 0).value);
}

void check_assert_keyword(option_context& context, option_argument keyword) {
  if (keyword != "definitions" && keyword != "nodefinitions" && keyword != "nosymbolic" &&
      keyword != "pure-text")
    context.messages.fatal("%P%F: unrecognized -assert option `%s'\n", *keyword);
}

void list_dynamic_data(option_context& context, option_argument) {
  context.options.command_line.dynamic_list_kind = dynamic_list_choice::data;
  note_dynamic_list(context.options.command_line);
}

void list_cpp_new(option_context& context, option_argument) {
  context.job.versions.append_dynamic_list_cpp_new();
  note_dynamic_list(context.options.command_line);
}

void list_cpp_typeinfo(option_context& context, option_argument) {
  context.job.versions.append_dynamic_list_cpp_typeinfo();
  note_dynamic_list(context.options.command_line);
}

void read_dynamic_list(option_context& context, option_argument file) {
  context.job.scripts.read_dynamic_list(*file);
  note_dynamic_list(context.options.command_line);
}

}  // namespace marlkit::vk::option_actions
