/*
 * Walks the line-number programs of a section, keeps the DWARF registers up to date and prints the
 * result. The base class owns the loop and the decoding, and its two derived dumps supply the
 * output: one a text for each opcode, the other a table of rows. For each program, run() reads the
 * header, resets the registers, calls show_header and then works through the opcodes. Registers
 * change before the matching show_ call, so a dump finds the new values in state_. The abandoned
 * flag of the section ends the loops early.
 */
#include "tools/dwarf/line_programs.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf_fields.h"
#include "objfile/lines/line_program.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/dwarf/names.h"
#include "tools/dwarf/report.h"
#include "tools/dwarf/units.h"

namespace marlkit::dwarf_dump {
namespace {

// find_name takes a table in ascending order of value, so a new entry must go in at its place. The
// values have a gap: 0x19 is followed by 0x20.
constexpr named_value vendor_opcodes[] = {
    {0x11, "DW_LNE_HP_negate_is_UV_update"},
    {0x12, "DW_LNE_HP_push_context"},
    {0x13, "DW_LNE_HP_pop_context"},
    {0x14, "DW_LNE_HP_set_file_line_column"},
    {0x15, "DW_LNE_HP_set_routine_name"},
    {0x16, "DW_LNE_HP_set_sequence"},
    {0x17, "DW_LNE_HP_negate_post_semantics"},
    {0x18, "DW_LNE_HP_negate_function_exit"},
    {0x19, "DW_LNE_HP_negate_front_end_logical"},
    {0x20, "DW_LNE_HP_define_proc"},
};

// The registers with their values at the start of a sequence. Only is_stmt gets its start value
// from elsewhere: reset_state_machine takes it from the program header.
struct state_machine {
  uint64_t address = 0;
  // Counts from 1, so file 1 is header_.files[0]; current_file makes the conversion.
  uint32_t file = 1;
  uint32_t line = 1;
  int is_stmt = 0;
  // Not a DWARF register. The raw dump counts the file entries it prints here, raising it before
  // use, so that the first entry is number 1.
  int last_file_entry = 0;
};

// Runs every program of a section. A dump derives from it and is told of each opcode once the
// registers show its effect.
class line_program_runner {
 public:
  virtual ~line_program_runner() = default;

  void run() {
    // The flag lives in the section and outlasts the runner. Without this reset, a raw dump that
    // gave up would keep the decoded dump of the same section from starting.
    section_.abandoned = false;
    for (byte_reader in = section_.reader(); !in.at_end() && !section_.abandoned;) {
      const size_t offset = in.offset();
      const initial_length extent = read_initial_length(in);
      // The extent is what leads to the next program, so nothing after a bad one can be found and
      // the whole dump ends.
      if (!extent.fits) {
        warn_of_short_section();
        return;
      }
      header_ = read_line_program_header(in, extent.offset_size);
      // An unsupported version also ends the dump of the section, not just of this program.
      if (header_.version != 2 && header_.version != 3) {
        warn("Only DWARF version 2 and 3 line info is currently supported.\n");
        return;
      }
      // Needs default_is_stmt from the header just read, and must precede show_header, where the
      // raw dump starts numbering files from last_file_entry.
      reset_state_machine();
      show_header(offset, extent.length);
      // Reads from `in` itself, so the next program is looked for where the opcodes stopped.
      run_opcodes(in, offset, extent.end);
      put("\n");
    }
  }

 protected:
  explicit line_program_runner(debug_section& section) : section_(section) {}

  virtual void warn_of_short_section() const = 0;
  virtual void show_header(size_t offset, uint64_t length) = 0;
  virtual void show_special(uint8_t opcode) = 0;
  // `operand` is the one that was read, or for an advance the distance.
  virtual void show_standard(uint8_t opcode, uint64_t operand) = 0;
  // `operands` already stands behind the opcode byte, while `length` still counts that byte.
  virtual void show_extended(uint8_t opcode, uint64_t length, byte_reader operands) = 0;

  debug_section& section_;
  // Replaced for each program. The decoded dump appends the files that DW_LNE_define_file adds, so
  // that later file numbers find them.
  line_program_header header_;
  state_machine state_;

 private:
  void reset_state_machine() { state_ = {.is_stmt = header_.default_is_stmt}; }

  void run_opcodes(byte_reader& in, size_t offset, size_t end) {
    // The DWARF formulas for special opcodes divide by the line range. With a range of 0 the
    // opcodes are skipped by moving to the end of the program, which also keeps the loop below
    // from running; max() prevents a step backwards.
    if (header_.line_range == 0) {
      warn("The line program at offset 0x%lx has a line range of 0\n", offset);
      in.seek(std::max(in.offset(), end));
    }
    while (in.offset() < end && !section_.abandoned) {
      const uint8_t opcode = in.u8();
      // Asked first because the header's opcode_base decides where special opcodes begin: with a
      // base of 10, byte 10 is special and not DW_LNS_set_prologue_end. By the DWARF formula,
      // opcode 75 with base 13, line base -5, line range 14 and instruction length 1 gives 62, so
      // the address moves by 62 / 14 = 4 and the line by -5 + 62 % 14 = 1.
      if (header_.is_special(opcode)) {
        state_.address += header_.address_advance(opcode);
        state_.line += header_.line_advance(opcode);
        show_special(opcode);
      } else if (opcode == DW_LNS_extended_op) {
        run_extended(in);
      } else if (opcode == DW_LNS_set_isa) {
        // Printed here and not through a show_ call, so it appears in both dumps. The value is not
        // kept.
        print(tr("  Set ISA to %lu\n"), in.uleb128());
      } else if (opcode > DW_LNS_set_isa) {
        // Reached when opcode_base is above 13: with a base of 14, opcode 13 is neither special
        // nor known.
        show_unknown(in, opcode);
      } else {
        show_standard(opcode, run_standard(in, opcode));
      }
    }
  }

  // Hands the distance back so that one expression can move the address and give show_standard its
  // operand.
  uint64_t advance(uint64_t distance) {
    state_.address += distance;
    return distance;
  }

  // Applies one standard opcode and returns the operand for show_standard. Opcodes that have none,
  // such as DW_LNS_copy, return 0.
  uint64_t run_standard(byte_reader& in, uint8_t opcode) {
    switch (opcode) {
      case DW_LNS_advance_pc: return advance(in.uleb128() * header_.minimum_instruction_length);
      case DW_LNS_const_add_pc:
        // Moves the address as the last special opcode would, but leaves the line alone and reads
        // no operand. In DWARF that opcode is 255: with base 13, line range 14 and instruction
        // length 1, the distance is 242 / 14 = 17.
        return advance(header_.address_advance(header_.last_special_opcode));
      // Unlike DW_LNS_advance_pc, this distance is not multiplied by the minimum instruction
      // length.
      case DW_LNS_fixed_advance_pc: return advance(in.u16());
      case DW_LNS_advance_line: {
        const auto lines = static_cast<uint32_t>(in.sleb128());
        state_.line += lines;
        return lines;
      }
      case DW_LNS_set_file: state_.file = static_cast<uint32_t>(in.uleb128()); return state_.file;
      case DW_LNS_set_column: return in.uleb128();
      // Any nonzero value becomes 0, and 0 becomes 1. The dump takes the new value from state_,
      // not from the returned 0.
      case DW_LNS_negate_stmt: state_.is_stmt = state_.is_stmt == 0; return 0;
      default: return 0;
    }
  }

  void run_extended(byte_reader& in) {
    const uint64_t length = in.uleb128();
    // The length counts the opcode byte, so 0 means there is not even an opcode. Only the length
    // has been consumed, and the caller goes on with the next byte.
    if (length == 0) {
      warn("badly formed extended line op encountered!\n");
      return;
    }
    // Taking the whole block out of `in` at once lets the program continue behind it, however much
    // of the operands a dump reads. The address fills the block after the opcode: a length of 9
    // means an address of 8 bytes.
    byte_reader operands = section_.reader(read_clipped_block(in, length));
    const uint8_t opcode = operands.u8();
    if (opcode == DW_LNE_end_sequence)
      reset_state_machine();
    else if (opcode == DW_LNE_set_address)
      state_.address = section_.byte_get(operands, length - 1);
    if (!section_.abandoned)
      show_extended(opcode, length, operands);
  }

  // The header gives the number of operands for each opcode below its base, and each is a ULEB128,
  // so an opcode can be stepped over without knowing its meaning.
  void show_unknown(byte_reader& in, uint8_t opcode) const {
    print(tr("  Unknown opcode %d with operands: "), opcode);
    for (unsigned left = header_.operand_count(opcode); left > 0; --left)
      print("0x%lx%s", in.uleb128(), left == 1 ? "" : ", ");
    put("\n");
  }
};

class raw_dump : public line_program_runner {
 public:
  explicit raw_dump(debug_section& section) : line_program_runner(section) {}

 private:
  // Most statements are special opcodes, so their texts are looked up in the catalogue once.
  const char* const special_address_text_ =
      tr("  Special opcode %d: advance Address by %lu to 0x%lx");
  const char* const special_line_text_ = tr(" and Line by %d to %d\n");
  std::string special_line_;

  void warn_of_short_section() const override {
    warn("The information in section %s appears to be corrupt - the section is too small\n",
         section_.name);
  }

  void show_header(size_t offset, uint64_t length) override {
    print(tr("  Offset:                      0x%lx\n"), offset);
    print(tr("  Length:                      %ld\n"), length);
    print(tr("  DWARF Version:               %d\n"), header_.version);
    print(tr("  Prologue Length:             %d\n"), static_cast<int>(header_.header_length));
    print(tr("  Minimum Instruction Length:  %d\n"), header_.minimum_instruction_length);
    print(tr("  Initial value of 'is_stmt':  %d\n"), header_.default_is_stmt);
    print(tr("  Line Base:                   %d\n"), header_.line_base);
    print(tr("  Line Range:                  %d\n"), header_.line_range);
    print(tr("  Opcode Base:                 %d\n"), header_.opcode_base);
    put(tr("\n Opcodes:\n"));
    // Standard opcodes are numbered from 1, so a base of 13 lists opcodes 1 to 12.
    for (uint8_t opcode = 1; opcode < header_.opcode_base; ++opcode)
      print(tr("  Opcode %d has %d args\n"), opcode, header_.operand_count(opcode));
    show_directories();
    show_files();
    put(tr("\n Line Number Statements:\n"));
  }

  void show_directories() const {
    put(header_.directories.empty() ? tr("\n The Directory Table is empty.\n")
                                    : tr("\n The Directory Table:\n"));
    for (std::string_view directory : header_.directories)
      print("  %s\n", directory);
  }

  void show_files() {
    if (header_.files.empty()) {
      put(tr("\n The File Name Table is empty.\n"));
      return;
    }
    put(tr("\n The File Name Table:\n"));
    show_file_columns();
    for (const dwarf_file_entry& file : header_.files)
      show_file(file);
  }

  static void show_file_columns() { put(tr("  Entry\tDir\tTime\tSize\tName\n")); }

  void show_file(const dwarf_file_entry& file) {
    print("  %d\t%lu\t%lu\t%lu\t%s\n", ++state_.last_file_entry, file.directory, file.time,
          file.size, file.name);
  }

  // Most rows come from special opcodes, so their line is put together in room kept for it.
  void show_special(uint8_t opcode) override {
    special_line_.clear();
    // The opcode is shown less opcode_base, the form used in the DWARF formulas: 75 with a base of
    // 13 appears as 62. The address and line are those after the advance.
    format_to(special_line_, special_address_text_, opcode - header_.opcode_base,
              header_.address_advance(opcode), state_.address);
    format_to(special_line_, special_line_text_, header_.line_advance(opcode),
              static_cast<int>(state_.line));
    put(special_line_);
  }

  void show_standard(uint8_t opcode, uint64_t operand) override {
    switch (opcode) {
      case DW_LNS_copy: put(tr("  Copy\n")); break;
      case DW_LNS_advance_pc:
        print(tr("  Advance PC by %lu to 0x%lx\n"), operand, state_.address);
        break;
      case DW_LNS_advance_line:
        print(tr("  Advance Line by %d to %d\n"), static_cast<int>(operand),
              static_cast<int>(state_.line));
        break;
      case DW_LNS_set_file:
        print(tr("  Set File Name to entry %d in the File Name Table\n"),
              static_cast<int>(operand));
        break;
      case DW_LNS_set_column: print(tr("  Set column to %lu\n"), operand); break;
      case DW_LNS_negate_stmt: print(tr("  Set is_stmt to %d\n"), state_.is_stmt); break;
      case DW_LNS_set_basic_block: put(tr("  Set basic block\n")); break;
      case DW_LNS_const_add_pc:
        print(tr("  Advance PC by constant %lu to 0x%lx\n"), operand, state_.address);
        break;
      case DW_LNS_fixed_advance_pc:
        print(tr("  Advance PC by fixed size amount %lu to 0x%lx\n"), operand, state_.address);
        break;
      case DW_LNS_set_prologue_end: put(tr("  Set prologue_end to true\n")); break;
      case DW_LNS_set_epilogue_begin: put(tr("  Set epilogue_begin to true\n")); break;
    }
  }

  void show_extended(uint8_t opcode, uint64_t length, byte_reader operands) override {
    // Ends without a newline; each case below finishes the line.
    print(tr("  Extended opcode %d: "), opcode);
    switch (opcode) {
      case DW_LNE_end_sequence: put(tr("End of Sequence\n\n")); break;
      case DW_LNE_set_address: print(tr("set Address to 0x%lx\n"), state_.address); break;
      case DW_LNE_define_file:
        put(tr("  define new File Table entry\n"));
        show_file_columns();
        put(" ");
        show_file(read_file_entry(operands));
        put("\n");
        break;
      case DW_LNE_set_discriminator:
        print(tr("set Discriminator to %lu\n"), operands.uleb128());
        break;
      default: show_other_extended(opcode, static_cast<int>(length));
    }
  }

  static void show_other_extended(uint8_t opcode, int length) {
    // Named vendor opcodes come first. A number without a name is user defined from DW_LNE_lo_user
    // upwards, and unknown below it.
    if (const std::string_view name = find_name(vendor_opcodes, opcode); !name.empty())
      print("%s\n", name);
    else if (opcode >= DW_LNE_lo_user)
      print(tr("user defined: length %d\n"), length);
    else
      print(tr("UNKNOWN: length %d\n"), length);
  }
};

// Prints a row for each special opcode and each DW_LNS_copy. Most other opcodes show only through
// the registers they have changed by the next row.
class decoded_dump : public line_program_runner {
 public:
  explicit decoded_dump(debug_section& section) : line_program_runner(section) {}

 private:
  static constexpr size_t longest_heading_directory = 75;
  static constexpr size_t file_column_width = 35;
  static constexpr std::string_view unknown_name = "???";

  void warn_of_short_section() const override {
    warn("The line info appears to be corrupt - the section is too small\n");
  }

  void show_header(size_t, uint64_t) override {
    // Without files there is nothing to name the unit by, and the column headings are left out
    // too.
    if (header_.files.empty())
      return;
    const std::string_view name = header_.files.front().name;
    if (header_.directories.empty())
      print(tr("CU: %s:\n"), name);
    else if (header_.directories.front().size() <= longest_heading_directory)
      print(tr("CU: %s/%s:\n"), header_.directories.front(), name);
    else
      print("%s:\n", name);
    put(tr("File name                            Line number    Starting address\n"));
  }

  void show_special(uint8_t opcode) override { show_row(opcode - header_.opcode_base); }

  void show_standard(uint8_t opcode, uint64_t) override {
    if (opcode == DW_LNS_copy) {
      show_row(opcode);
    } else if (opcode == DW_LNS_set_file) {
      const dwarf_file_entry file = current_file();
      if (file.directory == 0)
        print("\n./%s:[++]\n", file.name);
      else
        print("\n%s/%s:\n", directory_of(file), file.name);
    }
  }

  void show_extended(uint8_t opcode, uint64_t length, byte_reader operands) override {
    if (opcode == DW_LNE_define_file) {
      header_.files.push_back(read_file_entry(operands));
      print("%s:\n", directory_of(header_.files.back()));
    } else if (opcode != DW_LNE_end_sequence && opcode != DW_LNE_set_address) {
      print(tr("UNKNOWN: length %d\n"), static_cast<int>(length));
    }
  }

  void show_row(int adjusted_opcode) const {
    std::string_view name = current_file().name;
    // Keeps the end of a long name, which tells files apart better than its start: a name of 40
    // characters loses its first 5.
    name.remove_prefix(name.size() - std::min(name.size(), file_column_width));
    print("%-35s  %11d  %#18lx\n", name, static_cast<int>(state_.line), state_.address);
    if (adjusted_opcode == DW_LNS_copy)
      put("\n");
  }

  dwarf_file_entry current_file() const {
    if (state_.file >= 1 && state_.file <= header_.files.size())
      return header_.files[state_.file - 1];
    warn("File number %u is not in the File Name Table\n", state_.file);
    return {.name = unknown_name};
  }

  // Directory numbers count from 1, and 0 has no entry in the table; show_standard handles 0
  // itself before it calls this.
  std::string_view directory_of(const dwarf_file_entry& file) const {
    if (file.directory >= 1 && file.directory <= header_.directories.size())
      return header_.directories[file.directory - 1];
    warn("Directory number %lu is not in the Directory Table\n", file.directory);
    return unknown_name;
  }
};

}  // namespace

// Both dumps may be selected. Each gets its own runner and reads the section from the start, the
// raw one first.
void display_debug_lines(dump_context& context, debug_section& section) {
  if (!require_debug_info(context, section))
    return;
  if (context.selected(do_debug_lines_raw)) {
    print(tr("Raw dump of debug contents of section %s:\n\n"), section.name);
    raw_dump(section).run();
  }
  if (context.selected(do_debug_lines_decoded)) {
    print(tr("Decoded dump of debug contents of section %s:\n\n"), section.name);
    decoded_dump(section).run();
  }
}

}  // namespace marlkit::dwarf_dump
