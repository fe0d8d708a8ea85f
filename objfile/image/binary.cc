/*
 * Treats a file as plain bytes without any headers. On input the whole file becomes one data
 * section, with three symbols that give its start, end and size. On output the load addresses
 * alone decide where section bytes go, measured from the lowest loaded section. These positions
 * are set at the first write that has data and are not computed again.
 */
#include "objfile/image/binary.h"

#include <algorithm>

#include "objfile/core/target_choice.h"
#include "support/ascii.h"
#include "support/format.h"

namespace marlkit {
namespace {

constexpr std::string_view data_section_name = ".data";
constexpr uint32_t symbols_per_file = 3;

// Each character that is not a letter or digit becomes an underscore, so the result can be used as
// a symbol name: `dir/a-b.bin` with `start` gives `_binary_dir_a_b_bin_start`.
std::string mangle_name(const object_file& file, std::string_view suffix) {
  std::string name = format("_binary_%s_%s", file.file_name, suffix);
  std::ranges::replace_if(
      name, [](char c) { return !is_alnum(c); }, '_');
  return name;
}

symbol_record* make_symbol(object_file& file, std::string_view suffix, section_record& section,
                           uint64_t value) {
  symbol_record& symbol = file.target->make_empty_symbol(file);
  // The name is built in a temporary string, so the symbol needs a copy in the file's arena.
  symbol.name = file.arena.copy(mangle_name(file, suffix));
  symbol.value = value;
  symbol.flags = SYMBOL_GLOBAL;
  symbol.section = &section;
  return &symbol;
}

bool occupies_memory(const section_record& section) {
  return section.has_all(CONTENTS | ALLOC) && !section.has(NEVER_LOAD) && section.size != 0;
}

// Sections loaded at 0x8000 and 0x9000 get the positions 0 and 0x1000, and the gap between them
// remains in the file. If no section qualifies, nothing is subtracted.
void assign_file_positions(object_file& file) {
  std::optional<uint64_t> lowest;
  for (const section_record& section : file.sections) {
    if (occupies_memory(section) && section.has(LOAD))
      lowest = std::min(section.lma, lowest.value_or(section.lma));
  }
  for (section_record& section : file.sections) {
    // A section that does not count for the lowest address may lie below it. The unsigned
    // difference then wraps and turns negative in the cast: 0x7000 against 0x8000 gives -0x1000.
    section.filepos = static_cast<int64_t>(section.lma - lowest.value_or(0));
    if (occupies_memory(section) && section.filepos < 0) {
      oxl_report("Warning: Writing section `%s' to huge (ie negative) file offset 0x%lx.",
                 section.name, static_cast<uint64_t>(section.filepos));
    }
  }
}

}  // namespace

binary_target::binary_target()
    : generic_target(
          {.name = raw_image_target_name,
           .allowed_file_flags = EXEC_P,
           .allowed_section_flags = ALLOC | LOAD | READONLY | CODE | DATA | ROM | CONTENTS}) {}

// Every file would pass, so the target has to be asked for by name.
bool binary_target::recognise_object(object_file& file) const {
  if (file.target_is_default)
    return oxl_fail(library_error::wrong_format);
  if (!oxl_stat(file))
    return oxl_fail(library_error::system_call);
  section_record* data = oxl_make_section(file, data_section_name, ALLOC | LOAD | DATA | CONTENTS);
  if (!data)
    return false;
  data->size = oxl_get_size(file);
  // Must match the number of symbols that `canonicalize_symtab` returns.
  file.symbol_count = symbols_per_file;
  return true;
}

bool binary_target::set_section_contents(object_file& file, section_record& section, byte_span data,
                                         uint64_t offset) const {
  // Returns before the positions are set, so an empty write does not fix the layout.
  if (data.empty())
    return true;
  if (!file.output_started) {
    assign_file_positions(file);
    file.output_started = true;
  }
  // Contents that are not loaded have no place in a memory image; they are accepted and dropped
  // without an error.
  if (!section.has(LOAD | ALLOC) || section.has(NEVER_LOAD))
    return true;
  return generic_target::set_section_contents(file, section, data, offset);
}

std::optional<symbol_vector> binary_target::canonicalize_symtab(object_file& file) const {
  section_record* data = oxl_get_section_by_name(file, data_section_name);
  if (!data)
    return symbol_vector{};
  // For a file of 0x100 bytes the values are 0, 0x100 and 0x100. The size is a plain number, so it
  // belongs to the absolute section and does not move with the data.
  return symbol_vector{make_symbol(file, "start", *data, 0),
                       make_symbol(file, "end", *data, data->size),
                       make_symbol(file, "size", absolute_section(), data->size)};
}

}  // namespace marlkit
