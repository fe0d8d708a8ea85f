#include "linker/script/section_body_parser.h"

#include <algorithm>

#include "linker/script/expression_parser.h"

namespace marlkit::vk {
namespace {

constexpr token_meaning<data_kind> data_keywords[] = {
    {token_kind::QUAD, data_kind::quad},      {token_kind::SQUAD, data_kind::squad},
    {token_kind::LONG, data_kind::long_word}, {token_kind::SHORT, data_kind::short_word},
    {token_kind::BYTE, data_kind::byte},
};

constexpr token_meaning<sort_kind> sort_keywords[] = {
    {token_kind::SORT_BY_NAME, sort_kind::by_name},
    {token_kind::SORT_BY_ALIGNMENT, sort_kind::by_alignment},
};

sort_kind nested_sort(sort_kind outer, sort_kind inner) {
  if (outer == inner)
    return outer;
  return outer == sort_kind::by_name ? sort_kind::by_name_alignment : sort_kind::by_alignment_name;
}

class section_body_parser {
 public:
  explicit section_body_parser(parse_context& context)
      : context_(context), tokens_(context.tokens), builder_(context.builder) {}

  // False when the next token begins no statement.
  bool statement() {
    switch (tokens_.peek()) {
      case token_kind::semicolon: tokens_.take(); break;
      case token_kind::name: statement_after_name(tokens_.take().text); break;
      case token_kind::PROVIDE:
      case token_kind::PROVIDE_HIDDEN: parse_provide(context_); break;
      case token_kind::ASSERT:
        parse_assertion(context_);
        parse_statement_end(tokens_);
        break;
      case token_kind::CREATE_OBJECT_SYMBOLS:
        tokens_.take();
        builder_.add_object_symbols();
        break;
      case token_kind::CONSTRUCTORS:
        tokens_.take();
        builder_.add_constructors();
        break;
      case token_kind::SORT_BY_NAME: statement_after_sort(); break;
      case token_kind::FILL: fill(); break;
      case token_kind::KEEP: kept_input_sections(); break;
      case token_kind::INCLUDE:
        context_.parse_include([&] { parse_section_statements(context_); });
        break;
      case token_kind::star:
      case token_kind::question:
      case token_kind::open_bracket:
      case token_kind::EXCLUDE_FILE:
      case token_kind::SORT_BY_ALIGNMENT: input_sections(keep_mode::collectable); break;
      default: return data();
    }
    return true;
  }

 private:
  void statement_after_name(std::string_view name) {
    if (at_assignment_operator(tokens_))
      parse_assignment_to(context_, name);
    else
      input_sections_of_name(name, keep_mode::collectable);
  }

  void statement_after_sort() {
    tokens_.take();
    tokens_.expect(token_kind::open_paren);
    if (tokens_.accept(token_kind::CONSTRUCTORS)) {
      tokens_.expect(token_kind::close_paren);
      builder_.add_sorted_constructors();
    } else {
      input_sections_of(rest_of_sorted_spec(sort_kind::by_name), keep_mode::collectable);
    }
  }

  bool data() {
    std::optional<data_kind> kind = meaning_of(data_keywords, tokens_.peek());
    if (!kind)
      return false;
    tokens_.take();
    tokens_.expect(token_kind::open_paren);
    exp_node* value = parse_expression_in_own_state(context_);
    tokens_.expect(token_kind::close_paren);
    builder_.add_data(*kind, value);
    return true;
  }

  void fill() {
    tokens_.take();
    tokens_.expect(token_kind::open_paren);
    fill_pattern pattern = parse_fill(context_);
    tokens_.expect(token_kind::close_paren);
    builder_.add_fill(pattern);
  }

  void kept_input_sections() {
    tokens_.take();
    tokens_.expect(token_kind::open_paren);
    input_sections(keep_mode::keep);
    tokens_.expect(token_kind::close_paren);
  }

  void input_sections(keep_mode keep) {
    if (tokens_.at(token_kind::name))
      input_sections_of_name(tokens_.take().text, keep);
    else if (tokens_.accept(token_kind::open_bracket))
      builder_.add_wild(std::nullopt, specs_up_to(token_kind::close_bracket), keep);
    else
      input_sections_of(spec(), keep);
  }

  // A file name with no list behind it stands for all the file's sections.
  void input_sections_of_name(std::string_view name, keep_mode keep) {
    wildcard_spec file{.name = name_pattern(name)};
    if (tokens_.at(token_kind::open_paren))
      input_sections_of(std::move(file), keep);
    else
      builder_.add_wild(std::move(file), {}, keep);
  }

  void input_sections_of(wildcard_spec file, keep_mode keep) {
    tokens_.expect(token_kind::open_paren);
    builder_.add_wild(std::move(file), specs_up_to(token_kind::close_paren), keep);
  }

  std::vector<wildcard_spec> specs_up_to(token_kind closer) {
    std::vector<wildcard_spec> specs{spec()};
    while (!tokens_.accept(closer)) {
      tokens_.accept(token_kind::comma);
      specs.push_back(spec());
    }
    return specs;
  }

  wildcard_spec spec() {
    std::optional<sort_kind> sort = accept_sort_opening();
    return sort ? rest_of_sorted_spec(*sort) : unsorted_spec();
  }

  std::optional<sort_kind> accept_sort_opening() {
    std::optional<sort_kind> sort = meaning_of(sort_keywords, tokens_.peek());
    if (sort) {
      tokens_.take();
      tokens_.expect(token_kind::open_paren);
    }
    return sort;
  }

  // Sorts nest two deep, and only a single sort by name may exclude files.
  wildcard_spec rest_of_sorted_spec(sort_kind outer) {
    std::optional<sort_kind> inner = accept_sort_opening();
    bool may_exclude = !inner && outer == sort_kind::by_name;
    wildcard_spec sorted = may_exclude ? unsorted_spec() : wildcard_spec{.name = pattern()};
    sorted.sort = nested_sort(outer, inner.value_or(outer));
    if (inner)
      tokens_.expect(token_kind::close_paren);
    tokens_.expect(token_kind::close_paren);
    return sorted;
  }

  wildcard_spec unsorted_spec() {
    std::vector<name_pattern> excluded;
    if (tokens_.accept(token_kind::EXCLUDE_FILE)) {
      tokens_.expect(token_kind::open_paren);
      do {
        excluded.push_back(pattern());
      } while (!tokens_.accept(token_kind::close_paren));
      std::ranges::reverse(excluded);
    }
    return {.name = pattern(), .excluded_files = std::move(excluded)};
  }

  name_pattern pattern() {
    if (tokens_.accept(token_kind::star))
      return name_pattern("*");
    if (tokens_.accept(token_kind::question))
      return name_pattern("?");
    return name_pattern(tokens_.expect_name());
  }

  parse_context& context_;
  token_stream& tokens_;
  script_builder& builder_;
};

}  // namespace

void parse_section_statements(parse_context& context) {
  section_body_parser parser(context);
  while (parser.statement()) {
  }
}

}  // namespace marlkit::vk
