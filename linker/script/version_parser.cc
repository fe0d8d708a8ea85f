/*
 * Parses version nodes and dynamic lists by recursive descent over the token stream and hands the
 * results to the context's version_script. Each entry point pushes a scanner state before it reads
 * a token, then runs a version_parser up to the closing token. Patterns collect in the order
 * written and are passed on only when their whole node or block has been read.
 */
#include "linker/script/version_parser.h"

#include <algorithm>

#include "support/catalogue.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {
namespace {

using pattern_list = std::vector<version_expr>;
using language_name = std::optional<std::string_view>;

class version_parser {
 public:
  explicit version_parser(parse_context& context)
      : tokens_(context.tokens), versions_(context.versions) {}

  void versions_up_to(token_kind closer) {
    // At least one version is needed: an empty source fails at the opening brace that version()
    // expects.
    do {
      version();
    } while (!tokens_.accept(closer));
  }

  void dynamic_list_block() {
    tokens_.expect(token_kind::open_brace);
    pattern_list patterns;
    do {
      pattern(tokens_.take(), std::nullopt, patterns);
      tokens_.expect(token_kind::semicolon);
    } while (!tokens_.accept(token_kind::close_brace));
    tokens_.expect(token_kind::semicolon);
    versions_.append_dynamic_list(std::move(patterns));
  }

 private:
  void version() {
    std::string_view name = tokens_.at(token_kind::vers_tag) ? tokens_.take().text : "";
    tokens_.expect(token_kind::open_brace);
    version_patterns patterns = rest_of_version_body();
    std::vector<version_node*> dependencies;
    // Only a named version may list dependencies; a tag behind an anonymous one runs into the
    // expected semicolon.
    while (!name.empty() && tokens_.at(token_kind::vers_tag))
      dependencies.push_back(versions_.find_dependency(tokens_.take().text));
    // The list is handed over last first: `V3 { ... } V1 V2;` gives V2, V1.
    std::ranges::reverse(dependencies);
    tokens_.expect(token_kind::semicolon);
    versions_.register_vers_node(name, std::move(patterns), std::move(dependencies));
  }

  // "global:" and "local:" come in that order, and patterns without a label admit neither behind
  // them. Without the colon the two words are patterns like any other.
  version_patterns rest_of_version_body() {
    enum class part { start, unlabelled, globals, locals };
    part current = part::start;
    version_patterns patterns;
    while (!tokens_.accept(token_kind::close_brace)) {
      token word = tokens_.take();
      bool locals_may_open = current == part::start || current == part::globals;
      // is_label also consumes the colon, so the word after it is the first pattern of the part.
      // For a bare `local;` nothing more is consumed and the word itself goes on to pattern().
      if (locals_may_open && is_label(word, token_kind::LOCAL)) {
        current = part::locals;
        word = tokens_.take();
      } else if (current == part::start && is_label(word, token_kind::GLOBAL)) {
        current = part::globals;
        word = tokens_.take();
      } else if (current == part::start) {
        current = part::unlabelled;
      }
      // Patterns without a label count as global.
      pattern(word, std::nullopt, current == part::locals ? patterns.locals : patterns.globals);
      tokens_.expect(token_kind::semicolon);
    }
    return patterns;
  }

  bool is_label(const token& word, token_kind label) {
    return word.kind == label && tokens_.accept(token_kind::colon);
  }

  void pattern(const token& word, language_name language, pattern_list& list) {
    // The word opens a block only when a name token follows; before anything else it is an
    // ordinary pattern.
    if (word.kind == token_kind::EXTERN && tokens_.at(token_kind::name)) {
      language_block(list);
      return;
    }
    switch (word.kind) {
      case token_kind::name:
        list.push_back(versions_.new_vers_pattern(word.text, language, pattern_form::quoted));
        break;
      case token_kind::vers_identifier:
      case token_kind::GLOBAL:
      case token_kind::LOCAL:
      case token_kind::EXTERN:
        list.push_back(versions_.new_vers_pattern(word.text, language, pattern_form::bare));
        break;
      default: tokens_.syntax_error();
    }
  }

  // Here the last semicolon is optional.
  void language_block(pattern_list& list) {
    // Blocks can hold blocks, by way of pattern(), and this bounds the recursion. An inner block's
    // patterns carry the inner language alone.
    nesting_scope nested(tokens_, nesting_cost::language_block);
    std::string_view language = tokens_.expect_name();
    tokens_.expect(token_kind::open_brace);
    do {
      pattern(tokens_.take(), language, list);
    } while (tokens_.accept(token_kind::semicolon) && !tokens_.at(token_kind::close_brace));
    tokens_.expect(token_kind::close_brace);
  }

  token_stream& tokens_;
  version_script& versions_;
};

}  // namespace

void parse_version_script(parse_context& context) {
  state_scope state(context.tokens, lex_start_state::version_file);
  const temporary_setting language(context.tokens.language, tr("VERSION script"));
  version_parser(context).versions_up_to(token_kind::end_of_input);
}

void parse_dynamic_list(parse_context& context) {
  state_scope state(context.tokens, lex_start_state::version_file);
  const temporary_setting language(context.tokens.language, tr("dynamic list"));
  do {
    // Each block is appended to the same dynamic list, so several blocks add up.
    version_parser(context).dynamic_list_block();
  } while (!context.tokens.accept(token_kind::end_of_input));
}

void parse_version_command(parse_context& context) {
  // The opening brace must not have been peeked at before this, or it would have been scanned in
  // the caller's state.
  state_scope state(context.tokens, lex_start_state::version_start);
  context.tokens.expect(token_kind::open_brace);
  version_parser(context).versions_up_to(token_kind::close_brace);
}

}  // namespace marlkit::vk
