#include "linker/script/mri_parser.h"

#include <string>

#include "linker/script/expression_parser.h"
#include "support/catalogue.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {
namespace {

enum class separator_rule { optional, required };

class mri_parser {
 public:
  mri_parser(parse_context& context, mri_script& script)
      : context_(context), tokens_(context.tokens), builder_(context.builder), script_(script) {}

  // Up to the end of the present source.
  void lines() {
    while (!tokens_.at(token_kind::end_of_input) && !tokens_.at(token_kind::end_of_include)) {
      if (tokens_.at(token_kind::INCLUDE))
        context_.parse_include([&] { lines(); }, lex_start_state::mri);
      else if (!tokens_.at(token_kind::newline))
        command(tokens_.take());
      tokens_.expect(token_kind::newline);
    }
  }

 private:
  struct named_value {
    std::string_view name;
    exp_node* value;
  };

  void command(const token& first) {
    switch (first.kind) {
      case token_kind::name:
        context_.messages.fatal("%P%F: unrecognised keyword in MRI style script '%s'\n",
                                first.text);
      case token_kind::ENDWORD: break;
      case token_kind::CHIP: chip(); break;
      case token_kind::LIST: context_.options.config.map_file_name.emplace("-"); break;
      case token_kind::ORDER: any_names([&](auto name) { script_.order(name); }); break;
      case token_kind::CASE: any_names([](auto) {}); break;
      case token_kind::EXTERN:
        builder_.add_undef(tokens_.expect_name());
        any_names([&](auto name) { builder_.add_undef(name); });
        break;
      case token_kind::ABSOLUTE: listed_names([&](auto name) { script_.only_load(name); }); break;
      case token_kind::LOAD: listed_names([&](auto name) { script_.load(name); }); break;
      case token_kind::FORMAT: script_.format(tokens_.expect_name()); break;
      case token_kind::NAMEWORD:
        builder_.add_output(tokens_.expect_name(), setting_source::script);
        break;
      case token_kind::START:
        builder_.add_entry(tokens_.expect_name(), setting_source::script);
        break;
      case token_kind::ALIAS: alias(); break;
      case token_kind::BASE: script_.base(parse_expression(context_)); break;
      case token_kind::TRUNCATE: tokens_.expect_integer(); break;
      default: setting(first.kind);
    }
  }

  // The commands that give a name a value.
  void setting(token_kind keyword) {
    if (keyword == token_kind::PUBLIC) {
      auto [symbol, value] = name_and_value(separator_rule::optional);
      builder_.add_assignment(context_.expressions.assop(symbol, value));
    } else if (keyword == token_kind::SECT) {
      auto [section, address] = name_and_value(separator_rule::optional);
      script_.output_section(section, address);
    } else if (keyword == token_kind::ALIGN) {
      auto [section, alignment] = name_and_value(separator_rule::required);
      script_.align(section, alignment);
    } else if (keyword == token_kind::ALIGNMOD) {
      auto [section, alignment] = name_and_value(separator_rule::required);
      script_.alignmod(section, alignment);
    } else {
      tokens_.syntax_error();
    }
  }

  named_value name_and_value(separator_rule rule) {
    std::string_view name = tokens_.expect_name();
    bool separated = tokens_.accept(token_kind::assign) || tokens_.accept(token_kind::comma);
    if (!separated && rule == separator_rule::required)
      tokens_.syntax_error();
    return {name, parse_expression(context_)};
  }

  void chip() {
    parse_expression(context_);
    if (tokens_.accept(token_kind::comma))
      parse_expression(context_);
  }

  void alias() {
    std::string_view output_name = tokens_.expect_name();
    tokens_.expect(token_kind::comma);
    if (tokens_.at(token_kind::integer))
      script_.alias(output_name, std::to_string(tokens_.take().value));
    else
      script_.alias(output_name, tokens_.expect_name());
  }

  // Any number of names, with or without commas.
  void any_names(const auto& use) {
    while (tokens_.accept(token_kind::comma) || tokens_.at(token_kind::name))
      use(tokens_.expect_name());
  }

  // One or more names with commas between them.
  void listed_names(const auto& use) {
    do {
      use(tokens_.expect_name());
    } while (tokens_.accept(token_kind::comma));
  }

  parse_context& context_;
  token_stream& tokens_;
  script_builder& builder_;
  mri_script& script_;
};

}  // namespace

void parse_mri_script(parse_context& context, mri_script& script) {
  state_scope state(context.tokens, lex_start_state::mri);
  const temporary_setting language(context.tokens.language, tr("MRI style script"));
  mri_parser(context, script).lines();
  context.tokens.expect(token_kind::end_of_input);
  script.draw_tree();
}

}  // namespace marlkit::vk
