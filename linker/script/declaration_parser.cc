#include "linker/script/declaration_parser.h"

#include <algorithm>
#include <limits>

#include "linker/script/expression_parser.h"
#include "objfile/elf/constants.h"

namespace marlkit::vk {
namespace {

struct segment_type_name {
  std::string_view name;
  uint32_t type;
};

// The names that PHDRS accepts for a segment type.
// clang-format off
constexpr segment_type_name segment_type_names[] = {
    {"PT_NULL", PT_NULL},
    {"PT_LOAD", PT_LOAD},
    {"PT_DYNAMIC", PT_DYNAMIC},
    {"PT_INTERP", PT_INTERP},
    {"PT_NOTE", PT_NOTE},
    {"PT_SHLIB", PT_SHLIB},
    {"PT_PHDR", PT_PHDR},
    {"PT_TLS", PT_TLS},
    {"PT_GNU_EH_FRAME", PT_GNU_EH_FRAME},
    {"PT_GNU_STACK", PT_GNU_STACK},
};
// clang-format on

void parse_region_attributes(parse_context& context, memory_region& region) {
  token_stream& tokens = context.tokens;
  do {
    attribute_sense sense =
        tokens.accept(token_kind::bang) ? attribute_sense::negated : attribute_sense::wanted;
    context.script.regions.set_flags(region, tokens.expect_name(), sense);
  } while (!tokens.accept(token_kind::close_paren));
}

exp_node* parse_region_bound(parse_context& context, token_kind keyword) {
  context.tokens.expect(keyword);
  context.tokens.expect(token_kind::assign);
  return parse_expression_in_own_state(context);
}

void parse_region(parse_context& context) {
  token_stream& tokens = context.tokens;
  memory_region& region = context.script.regions.declare(tokens.expect_name());
  if (tokens.accept(token_kind::open_paren))
    parse_region_attributes(context, region);
  tokens.expect(token_kind::colon);
  region.origin =
      context.evaluator.get_vma(parse_region_bound(context, token_kind::ORIGIN), 0, "origin");
  region.current = region.origin;
  tokens.accept(token_kind::comma);
  region.length = context.evaluator.get_vma(parse_region_bound(context, token_kind::LENGTH),
                                            std::numeric_limits<uint64_t>::max(), "length");
}

void parse_regions(parse_context& context) {
  token_stream& tokens = context.tokens;
  bool after_comma = false;
  while (after_comma || tokens.at(token_kind::name) || tokens.at(token_kind::INCLUDE)) {
    if (tokens.at(token_kind::INCLUDE))
      context.parse_include([&] { parse_regions(context); });
    else
      parse_region(context);
    after_comma = tokens.accept(token_kind::comma);
  }
}

exp_node* parse_phdr_type(parse_context& context) {
  exp_node* type = parse_expression(context);
  const auto* named = type->as<exp_name>();
  if (!named || named->op != name_op::symbol)
    return type;
  auto known = std::ranges::find(segment_type_names, named->name, &segment_type_name::name);
  if (known != std::end(segment_type_names))
    return context.expressions.intop(known->type);
  context.messages.einfo("%X%P:%S: unknown phdr type `%s' (try integer literal)\n", named->name);
  return context.expressions.intop(0);
}

void parse_phdr_qualifier(parse_context& context, phdr_declaration& header) {
  token_stream& tokens = context.tokens;
  if (tokens.accept(token_kind::AT)) {
    header.at = parse_expression_in_parens(context);
    return;
  }
  std::string_view word = tokens.expect_name();
  exp_node* value =
      tokens.at(token_kind::open_paren) ? parse_expression_in_parens(context) : nullptr;
  if (word == "FILEHDR" && !value)
    header.includes_file_header = true;
  else if (word == "PHDRS" && !value)
    header.includes_phdrs = true;
  else if (word == "FLAGS" && value)
    header.flags = value;
  else
    context.messages.einfo("%X%P:%S: PHDRS syntax error at `%s'\n", word);
}

void parse_phdr(parse_context& context) {
  phdr_declaration header{.name = context.tokens.expect_name()};
  state_scope state(context.tokens, lex_start_state::expression);
  exp_node* type = parse_phdr_type(context);
  while (!context.tokens.accept(token_kind::semicolon))
    parse_phdr_qualifier(context, header);
  context.builder.new_phdr(header, type);
}

}  // namespace

void parse_memory(parse_context& context) {
  context.tokens.expect(token_kind::open_brace);
  parse_regions(context);
  context.tokens.expect(token_kind::close_brace);
}

void parse_phdrs(parse_context& context) {
  context.tokens.expect(token_kind::open_brace);
  while (!context.tokens.accept(token_kind::close_brace))
    parse_phdr(context);
}

}  // namespace marlkit::vk
