#include <sys/stat.h>

#include "linker/driver/option_actions.h"

namespace marlkit::vk::option_actions {

void add_library(option_context& context, option_argument name) {
  context.job.builder.add_input_file(*name, input_file_kind::library);
}

void add_library_directory(option_context& context, option_argument directory) {
  context.job.path.add_library_path(*directory, directory_source::command_line);
}

void set_default_directories(option_context& context, option_argument list) {
  context.default_directories = list->substr(list->starts_with("P,") ? 2 : 0);
}

void add_architecture(option_context& context, option_argument name) {
  context.job.path.add_arch(*name);
}

void set_input_format(option_context& context, option_argument target) {
  context.job.builder.add_target(*target);
}

void add_just_symbols(option_context& context, option_argument name) {
  struct stat status;
  if (stat(std::string(*name).c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
    context.job.builder.add_input_file(*name, input_file_kind::just_symbols);
  else
    add_run_path(context, name);
}

void start_group(option_context& context, option_argument) {
  context.job.builder.enter_group();
  ++context.open_groups;
}

void end_group(option_context& context, option_argument) {
  if (context.open_groups == 0)
    context.messages.fatal("%P%F: group ended before it began (--help for usage)\n");
  context.job.builder.leave_group();
  --context.open_groups;
}

void choose_library_kind(option_context& context, option_argument keyword) {
  if (keyword != "archive" && keyword != "shared" && keyword != "default")
    context.messages.fatal("%P%F: unrecognized -a option `%s'\n", *keyword);
  context.options.config.dynamic_link = keyword != "archive";
}

void read_script(option_context& context, option_argument file) {
  context.job.scripts.read_script(*file);
}

void read_mri_script(option_context& context, option_argument file) {
  context.job.scripts.read_mri_script(*file);
}

void read_version_script(option_context& context, option_argument file) {
  context.job.scripts.read_version_script(*file);
}

}  // namespace marlkit::vk::option_actions
