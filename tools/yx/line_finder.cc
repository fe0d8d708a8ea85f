#include "tools/yx/line_finder.h"

#include "tools/common/report.h"

namespace marlkit::yx {

line_finder::line_finder(object_file& file, std::optional<symbol_span> symbols) : file_(file) {
  if (symbols) {
    symbols_ = *symbols;
    return;
  }
  std::optional<symbol_vector> own = oxl_canonicalize_symtab(file);
  if (!own)
    oxl_fatal(file.file_name);
  own_symbols_ = std::move(*own);
  symbols_ = own_symbols_;
}

std::optional<source_line> line_finder::find(symbol_record& symbol) {
  if (symbol.section->is_undefined())
    return find_first_use(symbol);
  return symbol.section->owner == &file_ ? find_definition(symbol) : std::nullopt;
}

std::optional<source_line> line_finder::find_definition(symbol_record& symbol) {
  std::optional<source_line> place = file_.target->find_line(file_, symbols_, symbol);
  if (!place)
    place = file_.target->find_nearest_line(file_, *symbol.section, symbols_, symbol.value);
  return place && !place->file_name.empty() && place->line != 0 ? place : std::nullopt;
}

std::optional<source_line> line_finder::find_first_use(const symbol_record& symbol) {
  if (!uses_)
    get_relocs();
  for (const symbol_use& use : (*uses_)[symbol.name]) {
    if (use.symbol->value != symbol.value)
      continue;
    const std::optional<source_line> place =
        file_.target->find_nearest_line(file_, *use.section, symbols_, use.offset);
    if (place && !place->file_name.empty())
      return place;
  }
  return std::nullopt;
}

void line_finder::get_relocs() {
  uses_.emplace();
  for (section_record& section : file_.sections) {
    if (!section.has(RELOC))
      continue;
    const std::optional<reloc_vector> relocs = oxl_canonicalize_reloc(file_, section, symbols_);
    if (!relocs)
      oxl_fatal(file_.file_name);
    for (const reloc_record& reloc : *relocs) {
      if (reloc.symbol && reloc.symbol->section->is_undefined())
        (*uses_)[reloc.symbol->name].push_back({reloc.symbol, &section, reloc.address});
    }
  }
}

}  // namespace marlkit::yx
