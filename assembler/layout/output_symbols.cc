#include "assembler/layout/output_symbols.h"

namespace marlkit::qs {
namespace {

void check_local_label(const write_out& job, const asm_symbol& symbol) {
  if (symbol.is_defined() || !is_generated_name(symbol.name))
    return;
  const std::string description = decode_local_label_name(symbol.name);
  if (description != symbol.name)
    job.diag.bad("local label `%s' is not defined", description);
}

void check_equate(const write_out& job, const asm_symbol& symbol) {
  const bool is_named_equate = symbol.name != temporary_symbol_name && !symbol.weakrefr;
  if (symbol.is_common() && is_named_equate &&
      (!symbol.is_external() || job.symbols.is_local(symbol))) {
    job.diag.bad("Local symbol `%s' can't be equated to common symbol `%s'", symbol.name,
                 symbol.value.add_symbol->name);
  }
  const section_record& registers = job.symbols.reg_section;
  if (symbol.section == &registers && symbol.name != registers.name)
    job.diag.bad("can't make global register symbol `%s'", symbol.name);
}

bool is_needed(const write_out& job, const asm_symbol& symbol, symbol_fate verdict) {
  if (symbol.is_section_symbol() && symbol.is_absolute())
    return false;
  if (symbol.is_external() || symbol.used_in_reloc)
    return true;
  const bool is_idle_weak_target = symbol.weakrefd && !symbol.used;
  return verdict == symbol_fate::keep && !job.symbols.is_local(symbol) && !is_idle_weak_target;
}

symbol_fate finish_symbol(const write_out& job, asm_symbol& symbol) {
  if (symbol.mri_common) {
    if (symbol.is_external())
      job.diag.bad("%s: global symbols not supported in common sections", symbol.name);
    return symbol_fate::drop;
  }
  check_local_label(job, symbol);

  // The fixups may have brought symbols onto the chain.
  job.symbols.resolve_symbol_value(symbol);
  if (symbol.is_equated_reloc() || symbol.weakrefr) {
    check_equate(job, symbol);
    return symbol_fate::drop;
  }
  if (!is_needed(job, symbol, job.format_hooks.frob_symbol(symbol)))
    return symbol_fate::drop;

  if (!symbol.resolved) {
    job.diag.bad("can't resolve value for symbol `%s'", symbol.name);
    symbol.resolved = true;
  }
  return symbol_fate::keep;
}

// A pseudo-section's own symbol is shared by all files, and is not marked.
void mark_written(asm_symbol& symbol) {
  symbol_record& written = *symbol.lib_symbol;
  const bool is_shared =
      written.section->is_pseudo() && &oxl_section_symbol(*written.section) == &written;
  if (!is_shared)
    written.flags |= SYMBOL_KEEP;
  symbol.written = true;
}

}  // namespace

// A symbol that is kept is never taken off the chain later, and one that joins the chain joins it
// at the end, where the walk has yet to come; so the table is in the order of the chain.
symbol_vector finish_symbols(const write_out& job) {
  symbol_vector table;
  // A warning symbol is about the symbol behind it, so the two stay together.
  bool follows_warning = false;
  for (asm_symbol* symbol = job.symbols.first(); symbol; symbol = symbol->next) {
    if (!follows_warning && finish_symbol(job, *symbol) == symbol_fate::drop) {
      job.symbols.remove(*symbol);
      continue;
    }
    const uint64_t value = job.symbols.get_value(*symbol);
    symbol->lib_symbol->value = value;
    table.push_back(symbol->lib_symbol);
    mark_written(*symbol);
    follows_warning = !follows_warning && symbol->has_flag(SYMBOL_WARNING);
  }
  return table;
}

void set_symtab(const write_out& job, symbol_vector table) {
  job.diag.assert_that(oxl_set_symtab(job.output, std::move(table)));
  job.symbols.frozen = true;
}

}  // namespace marlkit::qs
