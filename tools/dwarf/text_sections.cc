/*
 * Dumps the sections that consist mainly of text: public names, strings and macro information.
 * Each display function prints a heading and then walks its section from start to end, leaving one
 * set, line or entry at a time to a helper. The helpers that take a reader move it forward, while
 * the one for public names returns the offset of the next set.
 */
#include "tools/dwarf/text_sections.h"

#include <utility>

#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf_fields.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/common/hex_columns.h"
#include "tools/dwarf/report.h"
#include "tools/dwarf/units.h"

namespace marlkit::dwarf_dump {
namespace {

constexpr uint8_t last_ascii = 0x7f;

// Returns where the next set starts.
size_t display_pubnames_set(dump_context& context, const debug_section& section, size_t start) {
  byte_reader in = section.reader(start);
  const initial_length extent = read_initial_length(in);
  const uint16_t version = in.u16();
  // Offsets and sizes take 4 bytes in 32-bit DWARF and 8 in the 64-bit form, as the initial length
  // tells.
  const uint64_t unit_offset = in.uint(extent.offset_size);
  const uint64_t unit_size = in.uint(extent.offset_size);

  check_unit_offset(context, section, unit_offset);
  if (version != 2 && version != 3) {
    // exchange sets the flag and returns its old value, so the warning comes once however many
    // sets are affected. The set is skipped by its extent, and the next one is still shown.
    if (!std::exchange(context.run.warned_about_pubnames_version, true))
      warn("Only DWARF 2 and 3 pubnames are currently supported\n");
    return extent.end;
  }
  print(tr("  Length:                              %ld\n"), static_cast<int64_t>(extent.length));
  print(tr("  Version:                             %d\n"), version);
  print(tr("  Offset into .debug_info section:     0x%lx\n"), unit_offset);
  print(tr("  Size of area in .debug_info section: %ld\n"), static_cast<int64_t>(unit_size));
  put(tr("\n    Offset\tName\n"));
  // A reader of its own that ends with the set, so that names are not taken from the next one. An
  // offset of 0 closes the list.
  byte_reader names = section.reader(in.offset(), extent.end);
  while (const uint64_t offset = names.uint(extent.offset_size))
    print("    %-6lx\t%s\n", offset, names.c_string());
  return extent.end;
}

void display_string_line(size_t offset, byte_span bytes) {
  std::string line = format("  0x%8.8lx ", offset);
  append_hex_columns(line, bytes, offset);
  // Control characters become dots, so the zero bytes between strings show as dots as well.
  for (uint8_t byte : bytes)
    line += byte >= ' ' && byte <= last_ascii ? static_cast<char>(byte) : '.';
  line += '\n';
  put(line);
}

// Reads one entry: a type byte, then the operands of that type. The zero that closes a unit's
// entries matches no case and prints nothing.
void display_macro_entry(byte_reader& in) {
  const auto read_number = [&in] { return static_cast<int>(in.uleb128()); };
  const auto display_number_and_text = [&](const char* text) {
    // Read before the call to print, since the number comes first in the entry and the order in
    // which arguments are evaluated is not fixed.
    const int number = read_number();
    print(text, number, in.c_string());
  };
  switch (in.u8()) {
    case DW_MACINFO_define:
      display_number_and_text(tr(" DW_MACINFO_define - lineno : %d macro : %s\n"));
      break;
    case DW_MACINFO_undef:
      display_number_and_text(tr(" DW_MACINFO_undef - lineno : %d macro : %s\n"));
      break;
    case DW_MACINFO_start_file: {
      // Taken first for the same reason: the line precedes the file number.
      const int line = read_number();
      print(tr(" DW_MACINFO_start_file - lineno: %d filenum: %d\n"), line, read_number());
      break;
    }
    case DW_MACINFO_end_file: put(tr(" DW_MACINFO_end_file\n")); break;
    case DW_MACINFO_vendor_ext:
      display_number_and_text(tr(" DW_MACINFO_vendor_ext - constant : %d string : %s\n"));
      break;
  }
}

}  // namespace

void display_debug_pubnames(dump_context& context, debug_section& section) {
  // Comes before the sets, whose unit offsets are checked against the context.
  load_debug_info(context);
  section.print_heading();
  for (size_t next = 0; next < section.size();)
    next = display_pubnames_set(context, section, next);
  put("\n");
}

void display_debug_str(dump_context&, debug_section& section) {
  if (section.display_if_empty())
    return;
  section.print_heading();
  for (byte_reader in = section.reader(); !in.at_end();) {
    // Noted before the block is read, because reading moves `in` to the next line.
    const size_t offset = in.offset();
    display_string_line(offset, read_clipped_block(in, hex_line_bytes));
  }
  put("\n");
}

void display_debug_macinfo(dump_context&, debug_section& section) {
  section.print_heading();
  for (byte_reader in = section.reader(); !in.at_end();)
    display_macro_entry(in);
}

}  // namespace marlkit::dwarf_dump
