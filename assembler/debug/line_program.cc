#include "assembler/debug/line_program.h"

#include <optional>

#include "assembler/debug/dwarf_emitter.h"
#include "assembler/debug/line_advance.h"
#include "objfile/lines/dwarf.h"

namespace marlkit::qs {
namespace {

constexpr unsigned max_reported_gaps = 100;

class line_program_writer {
 public:
  explicit line_program_writer(const dwarf_output& out) : out_(out), emit_(out) {}

  void write(const dwarf_line_table& lines) {
    const auto unit_length = emit_.begin_length();
    write_header(lines.files());
    for (const section_lines& section : lines.sections())
      write_sequence(section);
    emit_.end_length(unit_length);
  }

 private:
  void write_header(const dwarf_file_table& files) {
    constexpr int minimum_instruction_length = 1;
    constexpr int default_is_stmt = 1;
    emit_.number(dwarf_emitter::version, 2);
    const auto header_length = emit_.begin_length();
    emit_.bytes(
        {minimum_instruction_length, default_is_stmt, line_base, line_range, line_opcode_base});
    // How many operands each standard opcode has.
    emit_.bytes({0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1});

    for (const std::string& directory : files.directories())
      emit_.string(out_.settings.debug_prefix_maps.remap_debug_filename(directory));
    emit_.zeros(1);
    write_files(files);
    emit_.end_length(header_length);
  }

  // A file's number is its place in this list, so there must be no gaps.
  void write_files(const dwarf_file_table& files) {
    uint64_t expected = 1;
    unsigned gaps = 0;
    for (const auto& [number, file] : files.files()) {
      for (; expected < number && gaps < max_reported_gaps; ++expected, ++gaps)
        out_.diag.bad("unassigned file number %ld", expected);
      expected = number + 1;

      emit_.string(file.name);
      emit_.uleb128(file.directory);
      emit_.zeros(2);  // Neither its time nor its length is recorded.
    }
    emit_.zeros(1);
  }

  void write_sequence(const section_lines& section) {
    line_position state;
    std::optional<code_place> previous;
    for (const auto& [number, subsection] : section.subsections) {
      for (const line_entry& entry : subsection.entries) {
        write_changes(state, entry.position);
        if (!previous) {
          begin_extended_opcode(DW_LNE_set_address, emit_.address_size());
          emit_.address(*subsection.first_label);
        }
        emit_line_advance(out_.sections, int64_t{entry.position.line} - state.line,
                          previous.value_or(entry.place), entry.place);
        state = entry.position;
        previous = entry.place;
      }
    }
    emit_line_advance(out_.sections, std::nullopt, *previous,
                      end_of_code(out_.sections, *section.section));
  }

  // Everything but the line and the address.
  void write_changes(const line_position& state, const line_position& next) {
    if (next.file != state.file)
      set(DW_LNS_set_file, next.file);
    if (next.column != state.column)
      set(DW_LNS_set_column, next.column);
    if (next.discriminator != 0) {
      begin_extended_opcode(DW_LNE_set_discriminator,
                            sizeof_leb128(next.discriminator, leb128_kind::uleb128));
      emit_.uleb128(next.discriminator);
    }
    if (next.isa != state.isa)
      set(DW_LNS_set_isa, next.isa);
    if (next.is_stmt != state.is_stmt)
      emit_.bytes({DW_LNS_negate_stmt});
    if (next.basic_block)
      emit_.bytes({DW_LNS_set_basic_block});
    if (next.prologue_end)
      emit_.bytes({DW_LNS_set_prologue_end});
    if (next.epilogue_begin)
      emit_.bytes({DW_LNS_set_epilogue_begin});
  }

  void set(dwarf_line_opcode opcode, uint32_t value) {
    emit_.bytes({opcode});
    emit_.uleb128(value);
  }

  void begin_extended_opcode(dwarf_extended_line_opcode opcode, size_t operand_size) {
    emit_.bytes({DW_LNS_extended_op, static_cast<int>(1 + operand_size), opcode});
  }

  const dwarf_output& out_;
  dwarf_emitter emit_;
};

}  // namespace

void write_line_program(const dwarf_line_table& lines, const dwarf_output& out) {
  line_program_writer(out).write(lines);
}

code_place end_of_code(section_table& sections, section_record& section) {
  frag* last = sections.info(section).chains.rbegin()->second.last;
  return {last, last->fix_size};
}

}  // namespace marlkit::qs
