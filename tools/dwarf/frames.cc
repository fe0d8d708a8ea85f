/*
 * Prints the CIEs and FDEs of a .debug_frame or .eh_frame section, as a list of instructions or,
 * in table mode, as the rows that they produce. frame_dump walks the entries in order, reads their
 * headers and stores each CIE in cies_, from which later FDEs copy their starting state. It then
 * hands the instructions to frame_interpreter, which decodes them all, makes the columns that they
 * mention and carries them out on the entry's cfi_chunk. One interpreter serves the whole section.
 */
#include "tools/dwarf/frames.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <utility>

#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf_fields.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/dwarf/frame_instructions.h"
#include "tools/dwarf/frame_table.h"
#include "tools/dwarf/location_expression.h"
#include "tools/dwarf/report.h"

namespace marlkit::dwarf_dump {
namespace {

// Carries out the instructions of a section's entries, printing them or the rows that they make.
class frame_interpreter {
 public:
  frame_interpreter(debug_section& section, const register_names& registers, bool as_table)
      : section_(section), registers_(registers), as_table_(as_table) {}

  // Grows in table mode only, as show_row returns early otherwise. Later entries are widened to
  // it. The added columns are unreferenced and so not printed, but they count when change_column
  // checks a register's range.
  size_t widest_row() const { return widest_row_; }

  // Restore instructions take their rules from cie, which may be the same object as chunk, as it
  // is when a CIE is run.
  void run(byte_reader in, cfi_chunk& chunk, const cfi_chunk& cie) {
    const std::vector<frame_instruction> instructions =
        read_frame_instructions(section_, in, chunk);
    // Every row of the table has a column for each register that the entry mentions.
    for (const frame_instruction& instruction : instructions) {
      // This pass comes before execution because the headers are printed once, with the first row,
      // and need the columns by then. A register left without a column here is one that
      // change_column reports as bad.
      if (instruction.names_column() && chunk.frame_need_space(instruction.reg, registers_))
        chunk.columns[instruction.reg].rule = column_rule::undefined;
    }
    need_headers_ = true;
    for (const frame_instruction& instruction : instructions)
      execute(instruction, chunk, cie);
    // Other rows are printed when the location is about to change. No such change follows the last
    // row, so it is printed here.
    show_row(chunk);
  }

 private:
  // One byte of input remembers a whole row, so the oldest are forgotten beyond this depth.
  static constexpr size_t most_remembered_states = 1024;

  template <typename... Args>
  void show_line(const char* text, const Args&... args) const {
    if (!as_table_)
      print(text, args...);
  }

  void show_row(const cfi_chunk& chunk) {
    if (!as_table_)
      return;
    widest_row_ = std::max(widest_row_, chunk.columns.size());
    if (std::exchange(need_headers_, false))
      frame_display_headers(chunk, registers_, section_.eh_addr_size);
    frame_display_row(chunk, registers_, section_.eh_addr_size);
  }

  void execute(const frame_instruction& instruction, cfi_chunk& chunk, const cfi_chunk& cie) {
    switch (instruction.effect) {
      case frame_effect::none: show_line(instruction.text, instruction.value); break;
      case frame_effect::advance:
        // The rules gathered so far hold from the old location up to the new one, so the row must
        // go out before the location moves. With the location at 0x1000, an advance of 4 prints
        // the row for 0x1000 and only then sets 0x1004.
        show_row(chunk);
        chunk.location += static_cast<uint64_t>(instruction.value);
        show_line(instruction.text, instruction.value, chunk.location);
        break;
      case frame_effect::set_location:
        show_row(chunk);
        chunk.location = static_cast<uint64_t>(instruction.value);
        show_line(instruction.text, chunk.location);
        break;
      case frame_effect::set_rule:
      case frame_effect::restore_rule: change_column(instruction, chunk, cie); break;
      case frame_effect::remember_state:
        show_line(instruction.text);
        remember_state(chunk);
        break;
      case frame_effect::restore_state:
        show_line(instruction.text);
        restore_state(chunk);
        break;
      case frame_effect::unknown: show_unknown(instruction.opcode); break;
      // Only the define_cfa effects are left.
      default: define_cfa(instruction, chunk);
    }
  }

  void change_column(const frame_instruction& instruction, cfi_chunk& chunk, const cfi_chunk& cie) {
    const uint64_t reg = instruction.reg;
    const bool restores = instruction.effect == frame_effect::restore_rule;
    // The first pass sized the columns, so a register outside them was refused there. A restore
    // also needs the column in the CIE that it copies from. The message appears in table mode too,
    // and the row stays as it was.
    if (reg >= chunk.columns.size() || (restores && reg >= cie.columns.size())) {
      show_column_change(instruction, tr("bad register: "));
      return;
    }
    if (!as_table_)
      show_column_change(instruction, "");
    if (restores)
      chunk.columns[reg] = cie.columns[reg];
    else
      chunk.columns[reg] = {instruction.rule, static_cast<int32_t>(instruction.value)};
  }

  void show_column_change(const frame_instruction& instruction, std::string_view prefix) {
    // All the texts get the same three arguments, and those without a conversion for the value do
    // not show it. For in_register the value is the number of the second register, whose name ends
    // the line.
    print(instruction.text, prefix, registers_.regname(instruction.reg), instruction.value);
    if (instruction.rule == column_rule::in_register)
      print("%s\n", registers_.regname(static_cast<uint64_t>(instruction.value)));
    else if (instruction.rule == column_rule::expression ||
             instruction.rule == column_rule::value_expression)
      finish_with_expression(instruction);
  }

  void finish_with_expression(const frame_instruction& instruction) {
    // The text of the instruction ended with an open parenthesis, which is closed here.
    decode_location_expression(section_, instruction.expression, section_.eh_addr_size, 0);
    put(")\n");
  }

  void define_cfa(const frame_instruction& instruction, cfi_chunk& chunk) {
    switch (instruction.effect) {
      case frame_effect::define_cfa:
        chunk.cfa_register = static_cast<uint32_t>(instruction.reg);
        chunk.cfa_offset = static_cast<int32_t>(instruction.value);
        chunk.cfa_is_expression = false;
        show_line(instruction.text, registers_.regname(chunk.cfa_register), chunk.cfa_offset);
        break;
      case frame_effect::define_cfa_register:
        chunk.cfa_register = static_cast<uint32_t>(instruction.reg);
        show_line(instruction.text, registers_.regname(chunk.cfa_register));
        break;
      case frame_effect::define_cfa_offset:
        chunk.cfa_offset = static_cast<int32_t>(instruction.value);
        show_line(instruction.text, chunk.cfa_offset);
        break;
      default:
        // The expression is not stored in the chunk, so a row can only show exp for it.
        chunk.cfa_is_expression = true;
        show_line(instruction.text);
        if (!as_table_)
          finish_with_expression(instruction);
    }
  }

  void remember_state(const cfi_chunk& chunk) {
    // After 1025 remembers in a row the first state is gone, while the 1024 newer ones can still
    // be restored, the latest first.
    if (remembered_.size() == most_remembered_states)
      remembered_.pop_front();
    remembered_.push_back(chunk.columns);
  }

  void restore_state(cfi_chunk& chunk) {
    if (remembered_.empty()) {
      if (as_table_)
        put(tr("Mismatched DW_CFA_restore_state\n"));
      return;
    }
    // The copy does not check bounds, so the chunk must have at least as many columns as the
    // remembered row. Columns beyond that row keep their rules.
    chunk.widen(remembered_.back().size());
    std::ranges::copy(remembered_.back(), chunk.columns.begin());
    remembered_.pop_back();
  }

  void show_unknown(uint8_t opcode) const {
    // Opcodes in the user range are listed in instruction mode only, while others give a warning
    // in both modes.
    if (opcode >= DW_CFA_lo_user && opcode <= DW_CFA_hi_user)
      show_line(tr("  DW_CFA_??? (User defined call frame op: %#x)\n"), opcode);
    else
      warn("unsupported or unknown Dwarf Call Frame Instruction number: %#x\n", opcode);
  }

  debug_section& section_;
  const register_names& registers_;
  bool as_table_;
  bool need_headers_ = false;
  size_t widest_row_ = 0;
  std::deque<std::vector<frame_column>> remembered_;
};

struct entry_header {
  size_t start;
  uint64_t length;
  size_t id_position;
  uint64_t id;
};

// Reads the headers of a section's CIEs and FDEs.
class frame_dump {
 public:
  frame_dump(const dump_context& context, debug_section& section)
      : section_(section),
        registers_(context.run.registers),
        as_table_(context.selected(do_debug_frames_interp)),
        is_eh_frame_(section.name == ".eh_frame"),
        interpreter_(section, registers_, as_table_) {}

  // Returns where the next entry starts.
  size_t display_entry(size_t start) {
    byte_reader in = section_.reader(start);
    const initial_length extent = read_initial_length(in);
    // Only a zero length in the four-byte form is a terminator. The walk goes on after it, since
    // the caller stops at the end of the section.
    if (extent.length == 0 && extent.offset_size == 4) {
      print("\n%08lx ZERO terminator\n\n", start);
      return extent.end;
    }
    // A bad length is reported but does not stop the display, which goes on with extent.end as the
    // limit.
    if (!extent.fits)
      warn("Invalid length %#08lx in FDE at %#08lx\n", extent.length, start);
    in = section_.reader(in.offset(), extent.end);
    // Braced initializers are evaluated from left to right, so in.offset() gives the position of
    // the id field before in.uint() reads past it. Turning this into a function call would lose
    // that order, and find_cie depends on the position.
    const entry_header header = {start, extent.length, in.offset(), in.uint(extent.offset_size)};
    // Zero cannot mark a CIE in .debug_frame, because there it is the valid offset of a CIE at the
    // start of the section.
    if (header.id == (is_eh_frame_ ? 0 : DW_CIE_ID))
      display_cie(header, in);
    else
      display_fde(header, in);
    return extent.end;
  }

 private:
  static byte_span read_augmentation_data(byte_reader& in, const cfi_chunk& cie) {
    // Only an augmentation that starts with z has a length before its data. Without the z nothing
    // is consumed, and the instructions are taken to start right here.
    return cie.augmentation.starts_with('z') ? read_clipped_block(in, in.uleb128()) : byte_span();
  }

  static void display_augmentation_data(byte_span data) {
    put("  Augmentation data:    ");
    for (uint8_t byte : data)
      print(" %02x", byte);
    put("\n");
  }

  void display_cie(const entry_header& header, byte_reader in) {
    cfi_chunk& cie = cies_[header.start];
    cie.start = header.start;
    cie.widen(interpreter_.widest_row());
    const uint8_t version = in.u8();
    cie.augmentation = in.c_string();
    if (cie.augmentation == "eh")
      in.skip(section_.eh_addr_size);
    cie.code_factor = static_cast<uint32_t>(in.uleb128());
    cie.data_factor = static_cast<int32_t>(in.sleb128());
    // Version 1 stores this column as a single byte, later versions as a ULEB128.
    cie.return_address_column = version == 1 ? in.u8() : static_cast<uint32_t>(in.uleb128());
    const byte_span data = read_augmentation_data(in, cie);

    display_cie_header(header, version, cie, data);
    // Data is present only if the augmentation starts with z, so there is a first letter to drop.
    // Otherwise the encoding stays 0, which is DW_EH_PE_absptr. It must be known before the run,
    // since DW_CFA_set_loc reads its operand with it.
    if (!data.empty())
      cie.fde_encoding = find_fde_encoding(cie.augmentation.substr(1), section_.reader(data));
    cie.frame_need_space(cie.return_address_column, registers_);
    interpreter_.run(in, cie, cie);
  }

  void display_cie_header(const entry_header& header, uint8_t version, const cfi_chunk& cie,
                          byte_span data) const {
    const auto return_address = static_cast<int>(cie.return_address_column);
    if (as_table_) {
      print("\n%08lx %08lx %08lx CIE \"%s\" cf=%d df=%d ra=%d\n", header.start, header.length,
            header.id, cie.augmentation, static_cast<int>(cie.code_factor), cie.data_factor,
            return_address);
      return;
    }
    print("\n%08lx %08lx %08lx CIE\n", header.start, header.length, header.id);
    print("  Version:               %d\n", version);
    print("  Augmentation:          \"%s\"\n", cie.augmentation);
    print("  Code alignment factor: %u\n", cie.code_factor);
    print("  Data alignment factor: %d\n", cie.data_factor);
    print("  Return address column: %d\n", return_address);
    if (!data.empty())
      display_augmentation_data(data);
    put("\n");
  }

  // Each letter of the augmentation accounts for some of its data.
  uint8_t find_fde_encoding(std::string_view letters, byte_reader data) const {
    uint8_t encoding = DW_EH_PE_absptr;
    // For zPLR the letters are PLR. P takes an encoding byte and a pointer of the size that it
    // implies, so 0x03 (udata4) accounts for five bytes; L takes one byte; R is the byte wanted. S
    // has no data. An unfamiliar letter ends the search, because the size of its data is unknown.
    for (char letter : letters) {
      if (letter == 'L')
        data.skip(1);
      else if (letter == 'P')
        data.skip(section_.size_of_encoded_value(data.u8()));
      else if (letter == 'R')
        encoding = data.u8();
      else if (letter != 'S')
        break;
    }
    return encoding;
  }

  const cfi_chunk* find_cie(const entry_header& header) const {
    // In .eh_frame the id is the distance back from the id field itself; elsewhere it is the CIE's
    // offset in the section. With the field at 0x1c and an id of 0x1c, the CIE starts at 0. Only
    // CIEs that were displayed earlier can be found.
    const auto found = cies_.find(is_eh_frame_ ? header.id_position - header.id : header.id);
    if (found != cies_.end())
      return &found->second;
    warn("Invalid CIE pointer %#08lx in FDE at %#08lx\n", header.id, header.start);
    return nullptr;
  }

  void display_fde(const entry_header& header, byte_reader in) {
    const cfi_chunk* cie = find_cie(header);
    cfi_chunk fde;
    // The FDE works on a copy, so the CIE keeps its rules for restores and for other FDEs. Without
    // a CIE the factors are zero, so advances do not move the location.
    if (cie != nullptr)
      fde = *cie;
    else
      fde.start = header.start;
    fde.cfa_is_expression = false;
    fde.widen(interpreter_.widest_row());
    fde.location = section_.get_encoded_value(in, fde.fde_encoding);
    // The range is a plain byte count. It has the size of the encoded start address but none of
    // its relative addressing, hence uint and not get_encoded_value.
    const uint64_t range = in.uint(section_.size_of_encoded_value(fde.fde_encoding));
    const byte_span data = read_augmentation_data(in, fde);

    print("\n%08lx %08lx %08lx FDE cie=%08lx pc=%08lx..%08lx\n", header.start, header.length,
          header.id, fde.start, fde.location, fde.location + range);
    if (!as_table_ && !data.empty()) {
      display_augmentation_data(data);
      put("\n");
    }
    // With no CIE the FDE stands in for it, so a restore leaves the column as it is.
    interpreter_.run(in, fde, cie != nullptr ? *cie : fde);
  }

  debug_section& section_;
  const register_names& registers_;
  bool as_table_;
  bool is_eh_frame_;
  // Built from registers_ and as_table_, so it must be declared after them.
  frame_interpreter interpreter_;
  std::unordered_map<uint64_t, cfi_chunk> cies_;  // by start
};

}  // namespace

void display_debug_frames(dump_context& context, debug_section& section) {
  print(tr("Contents of the %s section:\n"), section.name);
  frame_dump dump(context, section);
  // The loop ends only if display_entry returns an offset beyond the one it was given.
  for (size_t next = 0; next < section.size();)
    next = dump.display_entry(next);
  put("\n");
}

}  // namespace marlkit::dwarf_dump
