/*
 * Chooses between the two printers, and for tags supplies demangling and line lookup from the
 * object file.
 */
#include "tools/debuginfo/print/print_debugging_info.h"

#include "tools/debuginfo/print/printers.h"

namespace marlkit::debuginfo {
namespace {

std::optional<unsigned> line_at(object_file& file, symbol_span symbols, uint64_t address) {
  for (section_record& section : file.sections) {
    // The offset is compared with the size, so no sum can overflow. With a start of 0x1000 and a
    // size of 0x200, 0x11ff is inside and 0x1200 is not. If a matching section yields no line, the
    // search goes on.
    if (!section.has(ALLOC) || address < section.vma || address - section.vma >= section.size)
      continue;
    if (const auto found =
            file.target->find_nearest_line(file, section, symbols, address - section.vma))
      return found->line;
  }
  return std::nullopt;
}

}  // namespace

bool print_debugging_info(FILE* output, debug_context& context, object_file& file,
                          symbol_span symbols, demangling_style demangling, print_style style) {
  // Declarations need nothing beyond the model, so the file, symbols and demangling style go
  // unused here.
  if (style == print_style::declarations)
    return print_declarations(output, context);
  const tag_lookups lookups{
      .demangle = [&](std::string_view name) { return oxl_demangle(&file, name, demangling); },
      .line_at = [&](uint64_t address) { return line_at(file, symbols, address); }};
  return print_tags(output, context, lookups);
}

}  // namespace marlkit::debuginfo
