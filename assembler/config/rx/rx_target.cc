#include "assembler/config/rx/rx_target.h"

#include <algorithm>
#include <string>

#include "assembler/config/rx/insn_image.h"
#include "assembler/expr/arithmetic.h"
#include "objfile/rx/branch_forms.h"
#include "objfile/rx/relocation_codes.h"
#include "objfile/rx/relocation_table.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view gp_symbol_name = "__gp";
constexpr std::string_view gp_operator = "%gp(";

constexpr unsigned largest_data_size = 4;

// By the size of a data value.
constexpr reloc_code data_code(unsigned size) {
  return rx_code_for(rx_data_value, size);
}

std::string name_of(reloc_code code) {
  const std::optional<std::string_view> name = oxl_get_reloc_code_name(code);
  return name ? std::string(*name) : std::to_string(code);
}

bool is_up_to_linker(const asm_symbol* symbol) {
  return symbol && symbol->force_reloc_strictly();
}

// A relocation can name a symbol of the symbol table, or the one that stands for no symbol.
bool can_be_named(const asm_symbol& symbol) {
  const symbol_record& named = *symbol.lib_symbol;
  return named.has(SYMBOL_KEEP) || (named.has(SYMBOL_SECTION) && named.section->is_absolute());
}

}  // namespace

void rx_target::md_begin() {
  if (options_.rx_use_small_data_limit)
    symbols_.find_or_make(gp_symbol_name);
}

void rx_target::md_operand(expression_parser& parser, line_cursor& cursor, expression& result) {
  if (!starts_with_ignoring_case(cursor.rest(), gp_operator))
    return;
  cursor.advance(gp_operator.size());
  parser.expr(result);
  cursor.accept(')');
  result.reloc_word = OXL_RELOC_GPREL16;
}

// ---- Making fixups

void rx_target::cons_fix_new(frag& fragment, uint64_t where, unsigned size,
                             const expression& value) {
  if (size == 0 || size > largest_data_size)
    return diag_.bad("unsupported constant size %d\n", size);

  reloc_code code = data_code(size);
  if (value.reloc_word != 0)
    code = static_cast<reloc_code>(value.reloc_word);
  else if (value.op == EXPR_SUBTRACT && code == OXL_RELOC_24)
    diag_.bad("difference of two symbols only supported with .long, .short, or .byte");
  else if (value.op == EXPR_SUBTRACT)
    code = OXL_RELOC_RX_DIFF;
  fixups_.fix_new_exp({.fragment = fragment, .where = where, .size = size, .code = code}, value);
}

// A linker that deletes bytes has to know where the padding is, to keep what follows aligned.
void rx_target::handle_align(frag& fragment) {
  const current_location& here = sections_.here;
  const bool is_padding = fragment.kind == FRAG_ALIGN || fragment.kind == FRAG_ALIGN_CODE;
  if (!options_.linkrelax || !is_padding || fragment.alignment_power() == 0 ||
      fragment.address() + fragment.fix_size == 0 || here.now_seg == here.bss_section)
    return;
  fixups_.fix_new({.fragment = fragment, .where = fragment.fix_size, .code = OXL_RELOC_RX_RELAX},
                  &symbols_.abs_symbol, RELAX_ALIGN + fragment.alignment_power());
  fixups_.fix_new({.fragment = *fragment.next, .code = OXL_RELOC_RX_RELAX}, &symbols_.abs_symbol,
                  RELAX_ALIGN_END + fragment.alignment_power());
}

uint64_t rx_target::md_section_align(const section_record& section, uint64_t size) {
  return align_to_power(size, section.alignment_power);
}

// ---- Applying them

uint64_t rx_target::md_pcrel_from_section(const fixup& fix, const section_record& section) {
  if (fix.add_symbol && fix.add_symbol->section != &section)
    return 0;
  return fix.address() - rx_opcode_before_field(rx_code_in_opcode(fix.code));
}

// A linker that relaxes gets every difference in data, whatever its size.
bool rx_target::validate_fix_sub(const fixup& fix) {
  return fix.code == OXL_RELOC_RX_DIFF && !fix.pcrel && (fix.size == 4 || options_.linkrelax);
}

// The message for a short branch out of reach spells the reach out.
static_assert(rx_short_branch_reach.least == 3 && rx_short_branch_reach.most == 10);

void rx_target::md_apply_fix(fixup& fix, int64_t value) {
  if (is_up_to_linker(fix.add_symbol) || is_up_to_linker(fix.sub_symbol))
    return;
  fix.done = fix.code == OXL_RELOC_RX_RELAX || (!fix.add_symbol && !fix.sub_symbol);

  if (rx_code_in_opcode(fix.code)) {
    // Also when a relocation is kept, as for an address or a label of another section.
    if (!is_short_distance(value))
      diag_.bad_where(fix.place, "jump not 3..10 bytes away (is %d)", value);
    uint8_t& opcode = *fix.field();
    opcode = rx_with_short_distance(opcode, static_cast<uint64_t>(value));
  } else if (fix.code != OXL_RELOC_RX_RELAX) {
    write_field(fix, value);
  }
}

void rx_target::write_field(const fixup& fix, int64_t value) {
  const reloc_code code = fix.code == OXL_RELOC_RX_DIFF ? data_code(fix.size) : fix.code;
  const rx_code_row* row = rx_code_row_of(code);
  if (!row || row->use == rx_code_use::none)
    return diag_.bad_where(fix.place, "Unknown reloc in md_apply_fix: %s", name_of(code));

  if (row->use == rx_code_use::negated_operand)
    value = wrapping_negate(value);
  store_uint(fix.field(), row->size, static_cast<uint64_t>(value >> row->shift),
             row->use == rx_code_use::data ? options_.data_order() : byte_order::little);
}

// ---- Relocations

void rx_target::tc_gen_reloc(const section_record& section, fixup& fix, reloc_vector& relocs) {
  if (fix.sub_symbol && fix.sub_symbol->is_absolute()) {
    const auto subtrahend = static_cast<int64_t>(symbols_.get_value(*fix.sub_symbol));
    fix.offset = wrapping_subtract(fix.offset, subtrahend);
    fix.sub_symbol = nullptr;
  }
  // A constant that is not written, such as the left side of 5 - x when the linker relaxes.
  if (fix.add_symbol && fix.add_symbol->is_absolute() && !can_be_named(*fix.add_symbol)) {
    const auto addend = static_cast<int64_t>(symbols_.get_value(*fix.add_symbol));
    fix.offset = wrapping_add(fix.offset, addend);
    fix.add_symbol = &sections_.section_symbol(absolute_section());
  }

  switch (fix.code) {
    case OXL_RELOC_NONE: return;
    case OXL_RELOC_RX_DIFF:
      if (!fix.sub_symbol)
        return append_plain(fix, data_code(fix.size), relocs);
      return append_subtraction(fix, *fix.sub_symbol, difference_store(section, fix.size), relocs);
    case OXL_RELOC_RX_GPRELB:
    case OXL_RELOC_RX_GPRELW:
    case OXL_RELOC_RX_GPRELL:
      return append_gp_relative(fix, rx_code_row_of(fix.code)->store, relocs);
    default: return append_plain(fix, fix.code, relocs);
  }
}

const reloc_kind* rx_target::kind_of(reloc_code code) const {
  return oxl_reloc_type_lookup(output_, code);
}

// The plain stores are little-endian in every object, which only suits code in a big-endian one.
const reloc_kind* rx_target::difference_store(const section_record& section, unsigned size) const {
  if (size == 1)
    return kind_of(OXL_RELOC_RX_ABS8);
  if (options_.target_big_endian && !section.has(CODE))
    return &rx_reloc_kind(size == 2 ? R_RX_ABS16_REV : R_RX_ABS32_REV);
  return kind_of(size == 2 ? OXL_RELOC_RX_ABS16 : OXL_RELOC_RX_ABS32);
}

void rx_target::append_plain(const fixup& fix, reloc_code code, reloc_vector& relocs) {
  const reloc_kind* kind = kind_of(code);
  if (!kind)
    return diag_.bad_where(fix.place, "this target has no relocation for %s", name_of(code));
  relocs.push_back({.symbol = fix.add_symbol->lib_symbol,
                    .address = fix.address(),
                    .addend = static_cast<uint64_t>(fix.offset),
                    .howto = kind});
}

// The linker works it out on its stack: push, push, subtract, store.
void rx_target::append_subtraction(const fixup& fix, const asm_symbol& subtrahend,
                                   const reloc_kind* store, reloc_vector& relocs) {
  append_plain(fix, OXL_RELOC_RX_SYM, relocs);
  for (const reloc_kind* kind :
       {kind_of(OXL_RELOC_RX_SYM), kind_of(OXL_RELOC_RX_OP_SUBTRACT), store})
    relocs.push_back({.symbol = subtrahend.lib_symbol, .address = fix.address(), .howto = kind});
}

// By now the symbol table is frozen, so the base symbol must be in it already.
void rx_target::append_gp_relative(const fixup& fix, reloc_code store, reloc_vector& relocs) {
  if (const asm_symbol* base = symbols_.find(gp_symbol_name))
    return append_subtraction(fix, *base, kind_of(store), relocs);
  diag_.bad(
      "unable to create __gp symbol: please re-assemble with the -msmall-data-limit option specified");
}

}  // namespace marlkit::qs
