#include "linker/script/sections_parser.h"

#include "linker/script/expression_parser.h"
#include "linker/script/section_body_parser.h"

namespace marlkit::vk {
namespace {

constexpr token_meaning<section_type> type_keywords[] = {
    {token_kind::NOLOAD, section_type::noload},   {token_kind::DSECT, section_type::noalloc},
    {token_kind::COPY, section_type::noalloc},    {token_kind::INFO, section_type::noalloc},
    {token_kind::OVERLAY, section_type::noalloc},
};

constexpr token_meaning<section_constraint> constraint_keywords[] = {
    {token_kind::ONLY_IF_RO, section_constraint::only_if_ro},
    {token_kind::ONLY_IF_RW, section_constraint::only_if_rw},
    {token_kind::SPECIAL, section_constraint::special},
};

class sections_parser {
 public:
  explicit sections_parser(parse_context& context)
      : context_(context), tokens_(context.tokens), builder_(context.builder) {}

  void braced_items() {
    nesting_scope nested(tokens_, nesting_cost::section_group);
    tokens_.expect(token_kind::open_brace);
    items();
    tokens_.expect(token_kind::close_brace);
  }

 private:
  void items() {
    while (item()) {
    }
  }

  bool item() {
    if (tokens_.at(token_kind::name))
      item_after_name(tokens_.take().text);
    else if (tokens_.accept(token_kind::OVERLAY))
      overlay();
    else if (tokens_.accept(token_kind::GROUP))
      group();
    else if (tokens_.at(token_kind::INCLUDE))
      context_.parse_include([&] { items(); });
    else
      return parse_statement_anywhere(context_);
    return true;
  }

  void item_after_name(std::string_view name) {
    if (at_assignment_operator(tokens_)) {
      parse_assignment_to(context_, name);
      return;
    }
    section_header described = header();
    tokens_.expect(token_kind::open_brace);
    builder_.enter_output_section_statement(name, described);
    body();
    builder_.leave_output_section_statement(trailer());
    tokens_.accept(token_kind::comma);
  }

  section_header header() {
    state_scope state(tokens_, lex_start_state::expression);
    section_header described = address_and_type();
    described.load_base = optional_clause(token_kind::AT);
    described.alignment = optional_clause(token_kind::ALIGN);
    described.subalignment = optional_clause(token_kind::SUBALIGN);
    if (std::optional<section_constraint> wanted =
            meaning_of(constraint_keywords, tokens_.peek())) {
      tokens_.take();
      described.constraint = *wanted;
    }
    return described;
  }

  // Up to the colon. A leading parenthesis may open the address as well as the type.
  section_header address_and_type() {
    section_header described;
    bool in_type = false;
    if (tokens_.accept(token_kind::BIND)) {
      described.address = parse_expression_in_parens(context_);
      optional_clause(token_kind::BLOCK);
    } else if (tokens_.accept(token_kind::open_paren)) {
      in_type = tokens_.at(token_kind::close_paren) || meaning_of(type_keywords, tokens_.peek());
      if (!in_type)
        described.address = parse_expression_after_paren(context_);
    } else if (!tokens_.at(token_kind::colon)) {
      described.address = parse_expression(context_);
    }
    if (in_type || tokens_.accept(token_kind::open_paren))
      described.type = rest_of_type();
    tokens_.expect(token_kind::colon);
    return described;
  }

  section_type rest_of_type() {
    std::optional<section_type> type = meaning_of(type_keywords, tokens_.peek());
    if (type)
      tokens_.take();
    tokens_.expect(token_kind::close_paren);
    return type.value_or(section_type::normal);
  }

  exp_node* optional_clause(token_kind keyword) {
    return tokens_.accept(keyword) ? parse_expression_in_parens(context_) : nullptr;
  }

  // Includes the closing brace.
  void body() {
    state_scope state(tokens_, lex_start_state::script);
    parse_section_statements(context_);
    tokens_.expect(token_kind::close_brace);
  }

  section_trailer trailer() {
    state_scope state(tokens_, lex_start_state::expression);
    section_trailer described;
    if (tokens_.accept(token_kind::greater))
      described.region = tokens_.expect_name();
    if (tokens_.accept(token_kind::AT)) {
      tokens_.expect(token_kind::greater);
      described.load_region = tokens_.expect_name();
    }
    phdrs_and_fill(described);
    return described;
  }

  void phdrs_and_fill(section_trailer& described) {
    state_scope state(tokens_, lex_start_state::expression);
    while (tokens_.accept(token_kind::colon))
      described.phdrs.push_back(tokens_.expect_name());
    if (tokens_.accept(token_kind::assign))
      described.fill = parse_fill(context_);
  }

  void overlay() {
    state_scope state(tokens_, lex_start_state::expression);
    exp_node* address = tokens_.at(token_kind::colon) ? nullptr : parse_expression(context_);
    tokens_.expect(token_kind::colon);
    overlay_references references = tokens_.accept(token_kind::NOCROSSREFS)
                                        ? overlay_references::prohibited
                                        : overlay_references::allowed;
    exp_node* load_base = optional_clause(token_kind::AT);
    exp_node* subalignment = optional_clause(token_kind::SUBALIGN);
    tokens_.expect(token_kind::open_brace);
    builder_.enter_overlay(address, subalignment);
    overlay_members();
    builder_.leave_overlay(load_base, references, trailer());
    tokens_.accept(token_kind::comma);
  }

  void overlay_members() {
    state_scope state(tokens_, lex_start_state::script);
    while (!tokens_.accept(token_kind::close_brace)) {
      builder_.enter_overlay_section(tokens_.expect_name());
      tokens_.expect(token_kind::open_brace);
      body();
      section_trailer described;
      phdrs_and_fill(described);
      builder_.leave_overlay_section(described.fill, std::move(described.phdrs));
      tokens_.accept(token_kind::comma);
    }
  }

  // Inside SECTIONS a group merely gives its members an address.
  void group() {
    if (exp_node* address = group_address())
      builder_.add_assignment(context_.expressions.assop(location_counter, address));
    braced_items();
  }

  exp_node* group_address() {
    state_scope state(tokens_, lex_start_state::expression);
    return address_and_type().address;
  }

  parse_context& context_;
  token_stream& tokens_;
  script_builder& builder_;
};

}  // namespace

void parse_sections(parse_context& context) {
  sections_parser(context).braced_items();
}

bool parse_statement_anywhere(parse_context& context) {
  token_stream& tokens = context.tokens;
  if (tokens.accept(token_kind::ENTRY))
    context.builder.add_entry(tokens.expect_name_in_parens(), setting_source::script);
  else if (tokens.at(token_kind::PROVIDE) || tokens.at(token_kind::PROVIDE_HIDDEN))
    parse_provide(context);
  else if (tokens.at(token_kind::ASSERT))
    parse_assertion(context);
  else
    return false;
  return true;
}

}  // namespace marlkit::vk
