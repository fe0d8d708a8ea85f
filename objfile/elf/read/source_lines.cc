/*
 * Answers source line queries by asking DWARF 1, DWARF 2, stabs and the function symbols in turn,
 * and stops at the first useful answer. The DWARF readers are built on first use and kept in the
 * file's input state, so later queries share what they hold. The inliner query relies on that
 * state too, and so has to follow a nearest-line query.
 */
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
  // A function symbol may have no source file attached; the file name is then empty, and the line
  // keeps its default.
  return source_line{.file_name = function->source_file ? function->source_file->name : "",
                     .function_name = function->symbol->name};
}

template <class Stash>
Stash& made_on_first_use(std::unique_ptr<Stash>& stash, object_file& file, symbol_span symbols) {
  // The symbols matter only on the call that builds the stash; later calls get the same stash
  // whatever symbols they pass.
  if (!stash)
    stash = std::make_unique<Stash>(file, symbols);
  return *stash;
}

std::optional<source_line> find_in_dwarf(object_file& file, const section_record& section,
                                         symbol_span symbols, uint64_t offset) {
  elf_input_state& input = elf_data(file).input;
  if (auto place =
          made_on_first_use(input.dwarf1_state, file, symbols).find_nearest_line(section, offset))
    return place;
  return made_on_first_use(input.dwarf2_state, file, symbols).find_nearest_line(section, offset);
}

// Assembler sources give lines, but leave the functions to the symbol table.
source_line with_function(source_line place, const std::optional<source_line>& function) {
  if (!function)
    return place;
  place.function_name = function->function_name;
  // A file name from the debugging information wins over the one that the symbol table suggests.
  if (place.file_name.empty())
    place.file_name = function->file_name;
  return place;
}

}  // namespace

std::optional<source_line> _oxl_elf_find_nearest_line(object_file& file, section_record& section,
                                                      symbol_span symbols, uint64_t offset) {
  if (const std::optional<source_line> place = find_in_dwarf(file, section, symbols, offset)) {
    return place->function_name.empty()
               ? with_function(*place, find_function(file, section, symbols, offset))
               : place;
  }
  const stab_lookup_result stab =
      elf_data(file).input.stabs_line_state.find_nearest_line(file, symbols, section, offset);
  // A failure ends the search with no answer, whereas a lookup that merely finds nothing goes on
  // to the function symbols.
  if (stab.failed)
    return std::nullopt;
  // A hit with neither a function name nor a line tells less than the symbol table might, so it is
  // passed over.
  if (stab.found && (!stab.place.function_name.empty() || stab.place.line != 0))
    return stab.place;
  return find_function(file, section, symbols, offset);
}

std::optional<source_line> _oxl_elf_find_line(object_file& file, symbol_span symbols,
                                              const symbol_record& symbol) {
  return made_on_first_use(elf_data(file).input.dwarf2_state, file, symbols).find_line(symbol);
}

std::optional<source_line> _oxl_elf_find_inliner_info(object_file& file) {
  // Does not build the stash: without an earlier DWARF 2 lookup there is no found place to
  // explain, so the answer is empty.
  dwarf2_stash* stash = elf_data(file).input.dwarf2_state.get();
  return stash ? stash->find_inliner_info() : std::nullopt;
}

}  // namespace marlkit
