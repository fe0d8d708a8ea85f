#include "objfile/elf/read/source_lines.h"

#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

std::optional<source_line> find_function(object_file& file, const section_record& section,
                                         symbol_span symbols, uint64_t offset) {
  const elf_function_index::function* function =
      elf_data(file).input.functions.find(elf_hooks(file), symbols, section, offset);
  if (!function)
    return std::nullopt;
  return source_line{.file_name = function->source_file ? function->source_file->name : "",
                     .function_name = function->symbol->name};
}

}  // namespace

std::optional<source_line> _oxl_elf_find_nearest_line(object_file& file, section_record& section,
                                                      symbol_span symbols, uint64_t offset) {
  const stab_lookup_result stab =
      elf_data(file).input.stabs_line_state.find_nearest_line(file, symbols, section, offset);
  if (stab.failed)
    return std::nullopt;
  if (stab.found && (!stab.place.function_name.empty() || stab.place.line != 0))
    return stab.place;
  return find_function(file, section, symbols, offset);
}

}  // namespace marlkit
