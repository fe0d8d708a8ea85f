#include "objfile/core/coff.h"

namespace marlkit {
namespace {

const coff_native_symbol* native_symbol(const symbol_record& symbol) {
  const coff_symbol* coff = coff_symbol_from(symbol);
  return coff ? coff->native : nullptr;
}

}  // namespace

const coff_file_data* coff_data(const object_file& file) {
  if (file.flavour() != object_flavour::coff && file.flavour() != object_flavour::xcoff)
    return nullptr;
  return static_cast<const coff_file_data*>(file.format_data.get());
}

const coff_symbol* coff_symbol_from(const symbol_record& symbol) {
  if (!symbol.owner || !coff_data(*symbol.owner))
    return nullptr;
  return static_cast<const coff_symbol*>(&symbol);
}

const coff_comdat_record* oxl_coff_get_comdat_section(const object_file& file,
                                                      const section_record& section) {
  if (file.flavour() != object_flavour::coff || !section.format_data)
    return nullptr;
  return static_cast<const coff_section_data*>(section.format_data)->comdat;
}

std::optional<coff_syment> oxl_coff_get_syment(const symbol_record& symbol) {
  const coff_native_symbol* native = native_symbol(symbol);
  if (!native)
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  return native->entry;
}

std::optional<coff_auxent> oxl_coff_get_auxent(const symbol_record& symbol, size_t index) {
  const coff_native_symbol* native = native_symbol(symbol);
  if (!native || index >= native->aux_entries.size())
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  return native->aux_entries[index];
}

}  // namespace marlkit
