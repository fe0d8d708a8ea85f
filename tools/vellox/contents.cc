/*
 * Prints a section's bytes in lines of hexadecimal columns followed by the same bytes as
 * characters. dump_section filters, reads and heads the section, and print_lines then writes it
 * line by line. append_printable also serves the data lines of the disassembly.
 */
#include "tools/vellox/contents.h"

#include <algorithm>

#include "support/ascii.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/common/hex_columns.h"

namespace marlkit::vellox {
namespace {

constexpr size_t narrowest_address = 4;

size_t significant_digits(const object_file& file, uint64_t address) {
  const std::string digits = oxl_sprintf_vma(file, address);
  // For an address of zero the search finds nothing, and the minimum turns that into 0 digits.
  return digits.size() - std::min(digits.find_first_not_of('0'), digits.size());
}

void print_lines(const object_file& file, uint64_t vma, byte_span contents, offset_range range) {
  // The first and last addresses settle one width for all lines, at least 4 digits. The range must
  // not be empty, or `stop - 1` would lie before its start.
  const size_t width = std::max({narrowest_address, significant_digits(file, vma + range.start),
                                 significant_digits(file, vma + range.stop - 1)});
  std::string line;
  for (uint64_t offset = range.start; offset < range.stop; offset += hex_line_bytes) {
    const byte_span bytes = contents.subspan(offset, std::min(hex_line_bytes, range.stop - offset));
    line = ' ';
    append_hex(line, (vma + offset) & low_bits(4 * width), width);
    line += ' ';
    append_hex_columns(line, bytes, offset);
    line += ' ';
    append_printable(line, bytes);
    // Fills up a short last line so that its text column is as wide as the others.
    line.append(hex_line_bytes - bytes.size(), ' ');
    line += '\n';
    put(line);
  }
}

}  // namespace

void dump_section(const dump_job& job, section_record& section) {
  // The order matters: a section without contents is not asked about, and so does not count as
  // found for -j.
  if (!section.has(CONTENTS) || !job.run.process_section_p(section))
    return;
  const offset_range range = job.options.range_within(section);
  if (range.empty())
    return;
  const std::optional<byte_vector> contents = job.read_section(section);
  if (!contents)
    return;

  print(tr("Contents of section %s:"), section.name);
  if (job.options.display_file_offsets)
    print(tr("  (Starting at file offset: 0x%lx)"), section.filepos + range.start);
  put("\n");
  print_lines(job.file, section.vma, *contents, range);
}

void append_printable(std::string& out, byte_span bytes) {
  for (uint8_t byte : bytes)
    out += is_print(byte) ? static_cast<char>(byte) : '.';
}

}  // namespace marlkit::vellox
