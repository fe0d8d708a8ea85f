#include "linker/driver/option_actions.h"
#include "support/ascii.h"

namespace marlkit::vk::option_actions {
namespace {

uint64_t number_of(std::string_view text) {
  return parse_unsigned(text, 0).value;
}

uint64_t address_of(option_context& context, std::string_view text) {
  parsed_number<uint64_t> address = parse_unsigned(text, 16);
  if (address.length != text.size())
    context.messages.fatal("%P%F: invalid hex number `%s'\n", text);
  return address.value;
}

// Scripts see the address through SEGMENT_START; if none asks, it goes to the section itself.
void set_segment_start(option_context& context, std::string_view section, std::string_view text) {
  std::string_view name = section.substr(1);
  segment_start* segment = context.options.find_segment(name);
  if (!segment)
    segment = &context.options.segments.emplace_back(segment_start{.name = std::string(name)});
  segment->address = address_of(context, text);
  context.job.builder.section_start(section, context.job.expressions.intop(segment->address),
                                    segment);
}

}  // namespace

void set_output(option_context& context, option_argument name) {
  context.job.builder.add_output(*name, setting_source::command_line);
}

void set_output_format(option_context& context, option_argument target) {
  context.job.builder.add_output_format(*target, std::nullopt, std::nullopt,
                                        setting_source::command_line);
}

void set_nmagic(option_context& context, option_argument) {
  context.options.config.demand_paged = false;
  context.options.config.dynamic_link = false;
}

void set_omagic(option_context& context, option_argument argument) {
  set_nmagic(context, argument);
  context.options.config.text_read_only = false;
}

void clear_omagic(option_context& context, option_argument) {
  context.options.config.text_read_only = true;
  context.options.config.demand_paged = true;
}

void make_relocatable(option_context& context, option_argument argument) {
  // "-rpath,DIR" is no long option, so it comes here as -r with letters behind it.
  if (context.letters_follow)
    context.messages.fatal("%P%F: bad -rpath option\n");
  make_relocatable_with_constructors(context, argument);
  context.options.config.build_constructors = false;
}

void make_relocatable_with_constructors(option_context& context, option_argument argument) {
  set_omagic(context, argument);
  context.options.link_info.relocatable = true;
  context.options.config.build_constructors = true;
}

void make_task_link(option_context& context, option_argument argument) {
  context.options.link_info.task_link = true;
  make_relocatable_with_constructors(context, argument);
}

void set_optimization(option_context& context, option_argument level) {
  context.options.link_info.optimize = number_of(*level) != 0;
}

void set_small_data_size(option_context& context, option_argument size) {
  parsed_number<uint64_t> number = parse_unsigned(*size, 0);
  if (number.length != size->size())
    context.messages.fatal("%P%F: invalid number `%s'\n", *size);
  context.options.g_switch_value = static_cast<uint32_t>(number.value);
}

void add_unique(option_context& context, option_argument pattern) {
  if (pattern)
    context.job.builder.add_unique(*pattern);
  else
    context.options.config.unique_orphans = true;
}

void set_common_order(option_context& context, option_argument order) {
  if (order && order != "descending" && order != "ascending")
    context.messages.fatal("%P%F: invalid common section sorting option: %s\n", *order);
  context.options.config.sort_common =
      order == "ascending" ? common_order::ascending : common_order::descending;
}

void set_section_order(option_context& context, option_argument order) {
  if (order != "name" && order != "alignment")
    context.messages.fatal("%P%F: invalid section sorting option: %s\n", *order);
  context.options.sort_section =
      order == "name" ? section_order::by_name : section_order::by_alignment;
}

void split_by_file(option_context& context, option_argument size) {
  context.options.config.split_by_file = size ? number_of(*size) : 1;
}

void split_by_reloc(option_context& context, option_argument count) {
  constexpr uint32_t default_count = 32768;
  context.options.config.split_by_reloc =
      count ? static_cast<uint32_t>(number_of(*count)) : default_count;
}

void set_section_start(option_context& context, option_argument setting) {
  size_t equals = setting->find('=');
  if (equals == std::string_view::npos)
    context.messages.fatal("%P%F: invalid argument to option \"--section-start\"\n");
  if (equals == 0 || equals + 1 == setting->size())
    context.messages.fatal("%P%F: missing argument(s) to option \"--section-start\"\n");
  uint64_t address = address_of(context, setting->substr(equals + 1));
  context.job.builder.section_start(setting->substr(0, equals),
                                    context.job.expressions.intop(address));
}

void set_bss_start(option_context& context, option_argument address) {
  set_segment_start(context, ".bss", *address);
}

void set_data_start(option_context& context, option_argument address) {
  set_segment_start(context, ".data", *address);
}

void set_text_start(option_context& context, option_argument address) {
  set_segment_start(context, ".text", *address);
}

void set_text_segment_start(option_context& context, option_argument address) {
  set_segment_start(context, ".text-segment", *address);
}

}  // namespace marlkit::vk::option_actions
