#include "objfile/lines/line_program.h"

#include "objfile/lines/dwarf_fields.h"

namespace marlkit {
namespace {

dwarf_file_entry read_file_details(byte_reader& in, std::string_view name) {
  return {.name = name, .directory = in.uleb128(), .time = in.uleb128(), .size = in.uleb128()};
}

}  // namespace

dwarf_file_entry read_file_entry(byte_reader& in) {
  return read_file_details(in, in.c_string());
}

line_program_header read_line_program_header(byte_reader& in, unsigned offset_size) {
  line_program_header header;
  header.version = in.u16();
  header.header_length = in.uint(offset_size);
  header.minimum_instruction_length = in.u8();
  header.default_is_stmt = in.u8();
  header.line_base = in.s8();
  header.line_range = in.u8();
  header.opcode_base = in.u8();
  if (header.opcode_base > 0)
    header.operand_counts = read_clipped_block(in, header.opcode_base - 1);

  std::string_view name;
  while (!(name = in.c_string()).empty())
    header.directories.push_back(name);
  while (!(name = in.c_string()).empty())
    header.files.push_back(read_file_details(in, name));
  return header;
}

}  // namespace marlkit
