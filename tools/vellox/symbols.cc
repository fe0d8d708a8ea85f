#include "tools/vellox/symbols.h"

#include <utility>

#include "support/catalogue.h"
#include "support/temporary_setting.h"
#include "tools/common/report.h"

namespace marlkit::vellox {
namespace {

symbol_vector read_regular_symbols(object_file& file) {
  if (!file.has(HAS_SYMS))
    return {};
  std::optional<symbol_vector> symbols = oxl_canonicalize_symtab(file);
  if (!symbols)
    oxl_fatal(file.file_name);
  return std::move(*symbols);
}

symbol_vector read_dynamic_symbols(object_file& file, bool asked_for) {
  if (auto symbols = oxl_canonicalize_symtab(file, symbol_table_kind::dynamic))
    return std::move(*symbols);
  const bool has_none = oxl_get_error() == library_error::invalid_operation;
  if (!has_none || (asked_for && file.has(DYNAMIC)))
    oxl_fatal(file.file_name);
  if (asked_for)
    non_fatal("%s: not a dynamic object", file.file_name);
  return {};
}

void append_symbol_line(const dump_job& job, std::string& out, symbol_record& symbol) {
  // The target prints the name that the record holds.
  std::string shown_name;
  job.print_symname(shown_name, symbol);
  const temporary_setting shown(symbol.name, shown_name);
  symbol.owner->target->print_symbol(*symbol.owner, out, symbol, symbol_print_style::all);
  out += '\n';
}

bool is_shown(const dump_job& job, const symbol_record& symbol) {
  return job.run.process_section_p(*symbol.section) &&
         (job.options.dump_special_syms || !symbol.owner->target->is_target_special_symbol(symbol));
}

}  // namespace

void load_symbols(dump_job& job) {
  const dump_options& options = job.options;
  if (options.dump_symtab || options.dump_reloc_info || options.disassemble ||
      options.dump_debugging || options.dump_dwarf_section_info)
    job.syms = read_regular_symbols(job.file);

  const bool dynamic_asked_for = options.dump_dynamic_symtab || options.dump_dynamic_reloc_info;
  if (dynamic_asked_for || options.disassemble)
    job.dynsyms = read_dynamic_symbols(job.file, dynamic_asked_for);

  if (options.disassemble) {
    job.synthsyms = job.file.target->get_synthetic_symtab(job.file, job.syms, job.dynsyms)
                        .value_or(symbol_vector());
  }
}

void dump_symbols(const dump_job& job, symbol_table_kind kind) {
  const bool dynamic = kind == symbol_table_kind::dynamic;
  const symbol_vector& symbols = dynamic ? job.dynsyms : job.syms;
  put(dynamic ? "DYNAMIC SYMBOL TABLE:\n" : "SYMBOL TABLE:\n");
  if (symbols.empty())
    put(tr("no symbols\n"));
  std::string line;
  for (size_t number = 0; number < symbols.size(); ++number) {
    line.clear();
    if (symbols[number] == nullptr)
      format_to(line, tr("no information for symbol number %ld\n"), number);
    else if (symbols[number]->owner == nullptr)
      format_to(line, tr("could not determine the type of symbol number %ld\n"), number);
    else if (is_shown(job, *symbols[number]))
      append_symbol_line(job, line, *symbols[number]);
    put(line);
  }
  put("\n\n");
}

}  // namespace marlkit::vellox
