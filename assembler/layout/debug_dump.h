// Descriptions of symbols, expressions and fixups, for whoever debugs the assembler.
#pragma once

#include <cstdio>

#include "assembler/expr/symbol_table.h"
#include "assembler/layout/fixup.h"
#include "assembler/source_tracker.h"

namespace marlkit::qs {

void print_symbol_value(FILE* stream, const symbol_table& symbols, const asm_symbol& symbol);
void print_expr(FILE* stream, const symbol_table& symbols, const expression& value);
void print_fixup(FILE* stream, const symbol_table& symbols, const source_tracker& tracker,
                 const fixup& fix);

}  // namespace marlkit::qs
