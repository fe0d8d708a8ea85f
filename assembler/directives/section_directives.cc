/*
 * Reads the operands of directives that choose a section or subsection, mark the current section
 * link-once, ask for explicit relocations or record vendor attributes. The table from rows() leads
 * to the private handlers, while the section-choosing ones are public and stay out of it. Operands
 * are taken from the shared cursor in the order written, and the results go into shared state: the
 * current section and its flags, the relocation list and the output's attributes. A relocation or
 * attribute is stored only once its operands have parsed, so a rejected statement adds none.
 */
#include "assembler/directives/section_directives.h"

#include <algorithm>
#include <string>

#include "objfile/core/relocation.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// With -R, data goes into the text section, this many subsections further on.
constexpr int64_t folded_data_subsection = 1000;

struct link_once_kind {
  std::string_view word;
  section_flags rule;
};

constexpr link_once_kind link_once_kinds[] = {
    {"discard", LINK_ONCE_DISCARD},
    {"one_only", LINK_ONCE_ONE_ONLY},
    {"same_size", LINK_ONCE_SAME_SIZE},
    {"same_contents", LINK_ONCE_SAME_CONTENTS},
};

// An absent expression is not counted here, so each caller must decide on it: read_reloc_offset()
// refuses it, read_reloc_value() takes it as "no value".
bool is_no_address(const expression& value) {
  return value.op == EXPR_ILLEGAL || value.op == EXPR_REGISTER || value.op == EXPR_BIG;
}

}  // namespace

// The handlers capture `this`, so the table must not be used after the object is gone.
pseudo_op_rows section_directives::rows() {
  return {
      {"linkonce", [this] { s_linkonce(); }},
      {"reloc", [this] { s_reloc(); }},
      {"gnu_attribute", [this] { s_vendor_attribute(attribute_vendor::gnu); }},
  };
}

// The number is read before the switch, while the old section is still current. With a bias of
// 1000, operand 2 selects subsection 1002.
void section_directives::enter_subsection(section_record& section, int64_t bias) {
  auto number = static_cast<int32_t>(parser.get_absolute_expression());
  sections.subseg_set(section, static_cast<int32_t>(number + bias));
  cursor.demand_empty_rest_of_line();
}

void section_directives::s_text() {
  enter_subsection(*here.text_section);
}

void section_directives::s_data() {
  if (chosen.flag_readonly_data_in_text)
    enter_subsection(*here.text_section, folded_data_subsection);
  else
    enter_subsection(*here.data_section);
}

void section_directives::s_bss() {
  enter_subsection(*here.bss_section);
}

// The operand becomes the offset in the absolute section, where later space directives only
// advance that offset and store nothing.
void section_directives::s_struct() {
  here.abs_section_offset = static_cast<uint64_t>(parser.get_absolute_expression());
  sections.subseg_set(absolute_section(), 0);
  end_operands();
}

// Without an operand the rule is "discard", and an unknown word keeps that rule after a warning.
void section_directives::s_linkonce() {
  section_flags rule = LINK_ONCE_DISCARD;
  if (!cursor.is_it_end_of_statement()) {
    std::string_view word = cursor.read_name();
    const auto* kind = std::ranges::find_if(link_once_kinds, [&](const link_once_kind& row) {
      return equals_ignoring_case(word, row.word);
    });
    if (kind != std::end(link_once_kinds))
      rule = kind->rule;
    else
      diag.warn("unrecognized .linkonce type `%s'", word);
  }
  if ((output.target->allowed_section_flags & LINK_ONCE) == 0)
    diag.warn(".linkonce is not supported for this object file format");

  // The bits are ORed in, so whatever flags the section already has are kept.
  if (here.now_seg->is_pseudo())
    diag.bad("oxl_set_section_flags: %s", oxl_errmsg(library_error::invalid_operation));
  else
    here.now_seg->flags |= LINK_ONCE | rule;
  cursor.demand_empty_rest_of_line();
}

void section_directives::s_reloc() {
  reloc_list_entry entry{.offset_symbol = read_reloc_offset(), .place = diag.where()};
  if (!entry.offset_symbol)
    return reject("missing or bad offset expression");
  if (!accept_comma())
    return reject("missing reloc type");
  entry.kind = oxl_reloc_name_lookup(output, cursor.read_name());
  if (!entry.kind)
    return reject("unrecognized reloc type");
  // The value is optional: without a comma the entry keeps its default symbol and addend.
  if (accept_comma() && !read_reloc_value(entry))
    return reject("bad reloc expression");
  fixups.reloc_list.push_back(entry);
  end_operands();
}

asm_symbol* section_directives::read_reloc_offset() {
  expression offset = read_expression();
  if (offset.op == EXPR_ABSENT || is_no_address(offset))
    return nullptr;
  // A bare number counts from the start of the current section, so 8 becomes that section's symbol
  // plus 8.
  if (offset.is_constant())
    offset = expression::symbol(sections.section_symbol(*here.now_seg), offset.add_number);
  return &symbols.make_expr_symbol(offset);
}

// Splits the value into symbol and addend: "foo+4" gives foo and 4, a plain 4 gives no symbol and
// 4. Anything more complex is wrapped whole in an expression symbol, and the addend is left as it
// was.
bool section_directives::read_reloc_value(reloc_list_entry& entry) {
  expression value = read_expression();
  if (is_no_address(value))
    return false;
  if (value.op == EXPR_SYMBOL || value.is_constant()) {
    entry.symbol = value.is_constant() ? nullptr : value.add_symbol;
    entry.addend = value.add_number;
  } else if (value.op != EXPR_ABSENT) {
    entry.symbol = &symbols.make_expr_symbol(value);
  }
  return true;
}

// With the comma behind it. None when the statement was rejected.
std::optional<uint32_t> section_directives::read_attribute_tag() {
  cursor.skip_blank();
  if (is_digit(cursor.peek())) {
    expression tag = read_expression(PARSE_EVALUATE);
    if (tag.is_constant() && accept_comma())
      return static_cast<uint32_t>(tag.add_number);
  } else if (is_alpha(cursor.peek()) || cursor.peek() == '_') {
    std::string name;
    // The name is collected only to be quoted in the message, as tags are accepted as numbers
    // alone.
    while (is_alnum(cursor.peek()) || cursor.peek() == '_')
      name += cursor.next();
    reject("Attribute name not recognised: %s", name);
    return std::nullopt;
  }
  reject("expected <tag> , <value>");
  return std::nullopt;
}

// The library says for each tag whether it takes a number, a string or both, and that decides
// which operands are read.
void section_directives::s_vendor_attribute(attribute_vendor vendor) {
  std::optional<uint32_t> tag = read_attribute_tag();
  if (!tag)
    return;
  unsigned kind = _oxl_elf_obj_attrs_arg_type(output, vendor, *tag);
  bool has_number = (kind & attribute_has_int) != 0;
  bool has_text = (kind & attribute_has_string) != 0;

  // The constant 0 stands in when the tag takes no number, so the check below passes without
  // reading anything.
  expression value = has_number ? read_expression(PARSE_EVALUATE) : expression::constant(0);
  if (!value.is_constant())
    return reject("expected numeric constant");
  auto number = static_cast<uint32_t>(value.add_number);
  if (!has_text) {
    oxl_elf_add_obj_attr_int(output, vendor, *tag, number);
    return cursor.demand_empty_rest_of_line();
  }

  // This comma separates number and string. The one after the tag has already been taken by
  // read_attribute_tag().
  if (has_number && !accept_comma())
    return reject("expected comma");
  if (cursor.peek() != '"')
    return reject("bad string constant");
  std::optional<std::string> text = cursor.demand_copy_C_string();
  if (!text)
    return;
  if (has_number)
    oxl_elf_add_obj_attr_int_string(output, vendor, *tag, number, *text);
  else
    oxl_elf_add_obj_attr_string(output, vendor, *tag, *text);
  cursor.demand_empty_rest_of_line();
}

}  // namespace marlkit::qs
