/*
 * Holds the columns of a call-frame row and prints rows as a table. Headers and rows both leave
 * out unreferenced columns, so they line up only while the same columns are in use. Callers
 * therefore make and mark the columns before they print the headers.
 */
#include "tools/dwarf/frame_table.h"

#include "support/format.h"

namespace marlkit::dwarf_dump {
namespace {

std::string rule_text(const frame_column& column, const register_names& registers) {
  switch (column.rule) {
    case column_rule::undefined: return "u";
    case column_rule::same_value: return "s";
    case column_rule::at_offset: return format("c%+d", column.offset);
    case column_rule::value_at_offset: return format("v%+d", column.offset);
    case column_rule::in_register: return registers.regname(static_cast<uint32_t>(column.offset));
    case column_rule::expression: return "exp";
    case column_rule::value_expression: return "vexp";
    default: return "n/a";
  }
}

std::string cfa_text(const cfi_chunk& chunk, const register_names& registers) {
  if (chunk.cfa_is_expression)
    return "exp";
  return format("%s%+d", registers.short_regname(chunk.cfa_register), chunk.cfa_offset);
}

}  // namespace

bool cfi_chunk::frame_need_space(uint64_t number, const register_names& registers) {
  if (!registers.is_plausible(number))
    return false;
  // Columns are indexed by register number, so register 16 needs 17 of them. The number comes from
  // the input, which is why it is checked before it sets the size.
  widen(number + 1);
  return true;
}

void cfi_chunk::widen(size_t column_count) {
  // Columns are only ever added, and new ones start as unreferenced.
  if (columns.size() < column_count)
    columns.resize(column_count);
}

void frame_display_headers(const cfi_chunk& chunk, const register_names& registers,
                           unsigned address_size) {
  // The widths match those of frame_display_row: two hex digits for each address byte, then eight
  // characters and a space for the CFA.
  print("%-*s CFA      ", 2 * address_size, "   LOC");
  for (size_t number = 0; number < chunk.columns.size(); ++number) {
    if (chunk.columns[number].rule == column_rule::unreferenced)
      continue;
    if (number == chunk.return_address_column)
      put("ra      ");
    else
      print("%-5s ", registers.short_regname(number));
  }
  put("\n");
}

void frame_display_row(const cfi_chunk& chunk, const register_names& registers,
                       unsigned address_size) {
  print("%0*lx ", 2 * address_size, chunk.location);
  print("%-8s ", cfa_text(chunk, registers));
  for (const frame_column& column : chunk.columns) {
    if (column.rule != column_rule::unreferenced)
      print("%-5s ", rule_text(column, registers));
  }
  put("\n");
}

}  // namespace marlkit::dwarf_dump
