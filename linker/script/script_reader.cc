#include "linker/script/script_reader.h"

#include <utility>

#include "linker/script/command_parser.h"
#include "linker/script/expression_parser.h"
#include "linker/script/mri_parser.h"
#include "linker/script/version_parser.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {

script_reader::script_reader(const link_context& link, version_script& versions, search_path& path)
    : tokens_(link.messages),
      context_{link, tokens_, versions, path},
      mri_(link.builder, link.expressions, link.messages) {}

void script_reader::read_script(std::string_view name) {
  context_.previous_script = context_.saved_script;
  context_.open_command_file(name);
  parse_script_file(context_);
  context_.previous_script.reset();
}

void script_reader::read_built_in_script(std::string text) {
  tokens_.scanner.push_built_in(std::move(text));
  parse_script_file(context_);
}

void script_reader::read_mri_script(std::string_view name) {
  context_.open_command_file(name);
  parse_mri_script(context_, mri_);
}

void script_reader::read_version_script(std::string_view name) {
  open_auxiliary_file(name);
  parse_version_script(context_);
}

void script_reader::read_dynamic_list(std::string_view name) {
  open_auxiliary_file(name);
  parse_dynamic_list(context_);
}

void script_reader::read_defsym(std::string_view assignment) {
  tokens_.scanner.push_defsym(std::string(assignment));
  state_scope state(tokens_, lex_start_state::defsym);
  std::string_view symbol = tokens_.expect_name();
  tokens_.expect(token_kind::assign);
  exp_node* value = parse_expression(context_);
  context_.builder.add_assignment(context_.expressions.assop(symbol, value));
  tokens_.expect(token_kind::end_of_input);
}

void script_reader::read_input_script(std::string_view name) {
  context_.open_command_file(name);
  const temporary_setting assumed(tokens_.scanner.assumed_script, true);
  parse_script_file(context_);
}

std::vector<std::string_view> script_reader::output_formats_of(std::string_view name) {
  context_.open_command_file(name);
  const temporary_setting assumed(tokens_.scanner.assumed_script, true);
  state_scope state(tokens_, lex_start_state::both);
  std::vector<std::string_view> formats;
  while (!tokens_.accept(token_kind::end_of_input)) {
    if (tokens_.take().kind != token_kind::OUTPUT_FORMAT)
      continue;
    if (std::optional<std::string_view> format = scan_output_format())
      formats.push_back(*format);
  }
  return formats;
}

// Opens a file that never counts as the link's script.
void script_reader::open_auxiliary_file(std::string_view name) {
  tokens_.scanner.push_file(context_.path.read_command_file(name), name);
}

// The name that applies to this link; nothing when the operands are malformed.
std::optional<std::string_view> script_reader::scan_output_format() {
  std::vector<std::string_view> names;
  if (!tokens_.accept(token_kind::open_paren))
    return std::nullopt;
  do {
    if (!tokens_.at(token_kind::name))
      return std::nullopt;
    names.push_back(tokens_.take().text);
  } while (tokens_.accept(token_kind::comma));
  if (!tokens_.accept(token_kind::close_paren) || (names.size() != 1 && names.size() != 3))
    return std::nullopt;

  endian_choice endian = context_.options.command_line.input_endian;
  if (names.size() == 1 || endian == endian_choice::unset)
    return names[0];
  return endian == endian_choice::big ? names[1] : names[2];
}

}  // namespace marlkit::vk
