/*
 * Makes fixup records in an arena and links each into the section table's current list. Both ways
 * of adding one share an allocation step that checks the field's size, counts the record and notes
 * the source position. For an expression, the record joins the list first and gets its symbols
 * afterwards.
 */
#include "assembler/layout/fixup_table.h"

#include "support/format.h"

namespace marlkit::qs {

fixup& fixup_table::allocate(const fixup_field& field, asm_symbol* symbol, int64_t offset) {
  // The record keeps the size in one byte, where 256 would wrap to 0.
  if (field.size > UINT8_MAX) {
    diag_.bad("field fx_size too small to hold %d", field.size);
    diag_.abort();
  }
  ++n_fixups_;
  return *records_.make<fixup>(fixup{.fragment = &field.fragment,
                                     .add_symbol = symbol,
                                     .offset = offset,
                                     .place = diag_.where(),
                                     .where = static_cast<uint32_t>(field.where),
                                     .code = field.code,
                                     .size = static_cast<uint8_t>(field.size),
                                     .pcrel = field.pcrel});
}

fixup& fixup_table::fix_new(const fixup_field& field, asm_symbol* symbol, int64_t offset) {
  fixup& fix = allocate(field, symbol, offset);
  sections_.current_fixups().append(fix);
  return fix;
}

fixup& fixup_table::fix_at_start(const fixup_field& field, asm_symbol* symbol, int64_t offset) {
  fixup& fix = allocate(field, symbol, offset);
  sections_.current_fixups().prepend(fix);
  return fix;
}

fixup& fixup_table::fix_new_exp(const fixup_field& field, const expression& value) {
  // The offset starts as the expression's addend, so a constant needs nothing more.
  fixup& fix = fix_new(field, nullptr, value.add_number);
  switch (value.op) {
    case EXPR_CONSTANT: break;
    case EXPR_SYMBOL: fix.add_symbol = value.add_symbol; break;
    case EXPR_SYMBOL_RVA:
      fix.add_symbol = value.add_symbol;
      fix.code = OXL_RELOC_RVA;
      break;
    case EXPR_UMINUS: fix.sub_symbol = value.add_symbol; break;
    case EXPR_SUBTRACT:
      fix.add_symbol = value.add_symbol;
      fix.sub_symbol = value.op_symbol;
      break;
    case EXPR_REGISTER: diag_.bad("register value used as expression"); [[fallthrough]];
    case EXPR_ABSENT: fix.offset = 0; break;
    // Anything else does not fit two symbols and an offset. The new symbol stands for the whole
    // expression, addend included, so the offset must not count it again.
    default:
      fix.add_symbol = &symbols_.make_expr_symbol(value);
      fix.offset = 0;
      break;
  }
  return fix;
}

void fixup_table::print_statistics(FILE* stream) const {
  print_to(stream, "fixups: %d\n", n_fixups_);
}

}  // namespace marlkit::qs
