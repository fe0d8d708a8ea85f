/*
 * Reads the top level of a linker script and carries out each command as it is read. `commands`
 * loops over the source, offers each statement first to `parse_statement_anywhere` and hands the
 * rest to `command`, which switches on the keyword. Larger constructs go to their own parsers; the
 * simple ones read their operands here and pass them to the script builder, the options or the
 * hooks. The parser itself keeps no state beyond references into the context, so order in the
 * script is order of effect.
 */
#include "linker/script/command_parser.h"

#include "linker/output_arch.h"
#include "linker/script/declaration_parser.h"
#include "linker/script/expression_parser.h"
#include "linker/script/sections_parser.h"
#include "linker/script/version_parser.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {
namespace {

// Borrows the context and its token stream and builder, which must outlive it.
class command_parser {
 public:
  explicit command_parser(parse_context& context)
      : context_(context), tokens_(context.tokens), builder_(context.builder) {}

  // Up to the end of the present source.
  void commands() {
    // An included file ends with its own token, so the nested call made through `parse_include`
    // returns there and the outer loop carries on. The `INCLUDE` token is only looked at here, not
    // taken.
    while (!tokens_.at(token_kind::end_of_input) && !tokens_.at(token_kind::end_of_include)) {
      if (tokens_.at(token_kind::INCLUDE))
        context_.parse_include([&] { commands(); });
      else if (!parse_statement_anywhere(context_))
        command(tokens_.take());
    }
  }

 private:
  // `first` has already been taken from the stream, so each case starts reading behind the
  // keyword.
  void command(const token& first) {
    vk_command_line_args& settings = context_.options.command_line;
    switch (first.kind) {
      case token_kind::semicolon: break;
      // The name at the start of an assignment is consumed by now and has to be passed on.
      case token_kind::name: parse_assignment_to(context_, first.text); break;
      case token_kind::MEMORY: parse_memory(context_); break;
      case token_kind::SECTIONS: parse_sections(context_); break;
      case token_kind::PHDRS: parse_phdrs(context_); break;
      case token_kind::VERSION: parse_version_command(context_); break;
      case token_kind::STARTUP: builder_.startup(operand()); break;
      case token_kind::HLL: high_level_libraries(); break;
      case token_kind::SYSLIB: system_libraries(); break;
      case token_kind::FLOAT: builder_.set_float(true); break;
      case token_kind::NOFLOAT: builder_.set_float(false); break;
      case token_kind::TARGET: builder_.add_target(operand()); break;
      case token_kind::SEARCH_DIR:
        context_.path.add_library_path(operand(), directory_source::script);
        break;
      case token_kind::OUTPUT: builder_.add_output(operand(), setting_source::script); break;
      case token_kind::OUTPUT_FORMAT: output_format(); break;
      case token_kind::OUTPUT_ARCH:
        // No fallback is given, so an architecture that the library does not know ends the link.
        vkfile_set_output_arch(context_.options, context_.messages, operand());
        break;
      case token_kind::FORCE_COMMON_ALLOCATION: settings.force_common_definition = true; break;
      case token_kind::INHIBIT_COMMON_ALLOCATION: settings.inhibit_common_definition = true; break;
      case token_kind::INPUT: input_list(); break;
      case token_kind::GROUP: group(); break;
      case token_kind::MAP: builder_.add_map(operand()); break;
      case token_kind::NOCROSSREFS: nocrossrefs(); break;
      case token_kind::EXTERN: extern_names(); break;
      case token_kind::INSERT: insert(); break;
      case token_kind::REGION_ALIAS: region_alias(); break;
      default: tokens_.syntax_error();
    }
  }

  std::string_view operand() { return tokens_.expect_name_in_parens(); }

  std::string_view name_after_comma() {
    tokens_.expect(token_kind::comma);
    return tokens_.expect_name();
  }

  // Reads one or more items, with or without commas between them, and the closing parenthesis.
  void rest_of_list(const auto& item) {
    // The first item is read unconditionally, so callers that permit an empty list must test for
    // it themselves. After a comma another item is required: `(a b, c)` is accepted, `(a, )` is
    // not.
    item();
    while (!tokens_.accept(token_kind::close_paren)) {
      tokens_.accept(token_kind::comma);
      item();
    }
  }

  void high_level_libraries() {
    tokens_.expect(token_kind::open_paren);
    // An empty list is reported to the hook as `nullopt`, whereas an empty `SYSLIB()` calls no
    // hook.
    if (tokens_.accept(token_kind::close_paren))
      context_.hooks->hll(std::nullopt);
    else
      rest_of_list([&] { context_.hooks->hll(tokens_.expect_name()); });
  }

  void system_libraries() {
    tokens_.expect(token_kind::open_paren);
    if (!tokens_.accept(token_kind::close_paren))
      rest_of_list([&] { context_.hooks->syslib(tokens_.expect_name()); });
  }

  void output_format() {
    tokens_.expect(token_kind::open_paren);
    std::string_view name = tokens_.expect_name();
    std::optional<std::string_view> big_endian;
    std::optional<std::string_view> little_endian;
    // Takes one name or three. A comma commits to both further names, so the two optionals are
    // either both set or both empty.
    if (tokens_.at(token_kind::comma)) {
      big_endian = name_after_comma();
      little_endian = name_after_comma();
    }
    tokens_.expect(token_kind::close_paren);
    builder_.add_output_format(name, big_endian, little_endian, setting_source::script);
  }

  // An `AS_NEEDED` list inside goes through `input_list` and not through here, so it opens no
  // group of its own.
  void group() {
    builder_.enter_group();
    input_list();
    builder_.leave_group();
  }

  void input_list() {
    // `AS_NEEDED` lists can contain one another, and each level is a recursive call; this counts
    // the depth.
    nesting_scope nested(tokens_, nesting_cost::call);
    tokens_.expect(token_kind::open_paren);
    rest_of_list([&] { input(); });
  }

  void input() {
    if (tokens_.at(token_kind::library_name)) {
      builder_.add_input_file(tokens_.take().text, input_file_kind::library);
    } else if (tokens_.accept(token_kind::AS_NEEDED)) {
      // The setting is on while the nested list is read. In `INPUT(a.o AS_NEEDED(b.so) c.o)` it
      // applies as `b.so` is added, not for the other two.
      const temporary_setting as_needed(context_.options.add_DT_NEEDED_for_regular, true);
      input_list();
    } else {
      builder_.add_input_file(tokens_.expect_name(), input_file_kind::search_file);
    }
  }

  void nocrossrefs() {
    tokens_.expect(token_kind::open_paren);
    std::vector<std::string_view> sections;
    // Unlike `rest_of_list`, this loop accepts an empty list and a comma before the closing
    // parenthesis.
    while (!tokens_.accept(token_kind::close_paren)) {
      sections.push_back(tokens_.expect_name());
      tokens_.accept(token_kind::comma);
    }
    builder_.add_nocrossref(sections);
  }

  void extern_names() {
    tokens_.expect(token_kind::open_paren);
    // Names up to and including the closing parenthesis are scanned by the rules for expressions.
    state_scope state(tokens_, lex_start_state::expression);
    rest_of_list([&] { builder_.add_undef(tokens_.expect_name()); });
  }

  void insert() {
    insert_side side = insert_side::before;
    if (tokens_.accept(token_kind::AFTER))
      side = insert_side::after;
    else
      tokens_.expect(token_kind::BEFORE);
    builder_.add_insert(tokens_.expect_name(), side);
    // Done for either side: the script saved before this one becomes the saved script again.
    context_.saved_script = context_.previous_script;
  }

  void region_alias() {
    tokens_.expect(token_kind::open_paren);
    std::string_view alias = tokens_.expect_name();
    std::string_view region = name_after_comma();
    tokens_.expect(token_kind::close_paren);
    context_.script.regions.add_alias(alias, region);
  }

  parse_context& context_;
  token_stream& tokens_;
  script_builder& builder_;
};

}  // namespace

// `commands` also stops at the end of an include, so the last check insists that the source itself
// is finished.
void parse_script_file(parse_context& context) {
  state_scope state(context.tokens, lex_start_state::both);
  command_parser(context).commands();
  context.tokens.expect(token_kind::end_of_input);
}

}  // namespace marlkit::vk
