/*
 * Runs a unit's line program opcode by opcode, gathers the rows it emits into sequences, and
 * answers which row covers an address. Decoding must succeed before lookups mean anything, because
 * its last step sorts the rows and trims the sequences into the disjoint, ascending order that the
 * searches in find_row rely on. File numbers become slots in a shared list of full names while the
 * program runs, so a row stays small and its name is built once. Lookups keep their last position
 * in mutable members, so even const calls change the table.
 */
#include "objfile/lines/dwarf2_line_table.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf2_sections.h"
#include "objfile/lines/dwarf_fields.h"
#include "support/paths.h"
#include "support/walking_search.h"

namespace marlkit {
namespace {

// At one address, the end of a sequence comes before the start of whatever follows it.
std::pair<uint64_t, bool> position_of(const dwarf_line_row& row) {
  return {row.address, !row.ends_sequence};
}

// Of sequences that start together the longest comes first, and so hides the others.
bool compare_sequences(const arange& a, const arange& b) {
  return a.low != b.low ? a.low < b.low : a.high > b.high;
}

}  // namespace

class dwarf_line_table::program_runner {
 public:
  program_runner(dwarf_line_table& table, byte_reader& in, unsigned address_size)
      : table_(table), header_(table.header_), in_(in), address_size_(address_size) {}

  bool run(size_t end) {
    begin_sequence();
    while (in_.offset() < end) {
      if (!run_opcode(in_.u8()))
        return false;
    }
    return in_.ok();
  }

 private:
  void begin_sequence() {
    row_ = {.file = header_.files.empty() ? no_file : table_.file_slot(1)};
    // An inverted range: the first row's address replaces both bounds through min and max.
    seen_ = {.low = UINT64_MAX, .high = 0};
  }

  void add_row() {
    table_.add_line_info(row_);
    seen_ = {std::min(seen_.low, row_.address), std::max(seen_.high, row_.address)};
  }

  bool advance_like(uint8_t special_opcode) {
    // The special opcode formulas divide by line_range, so a zero ends the program as damaged. The
    // caller computes the line advance only after this test has passed.
    if (header_.line_range == 0)
      return false;
    row_.address += header_.address_advance(special_opcode);
    return true;
  }

  bool run_opcode(uint8_t opcode) {
    if (header_.is_special(opcode)) {
      if (!advance_like(opcode))
        return false;
      row_.line += header_.line_advance(opcode);
      add_row();
      return true;
    }
    switch (opcode) {
      case DW_LNS_extended_op: return run_extended();
      case DW_LNS_const_add_pc: return advance_like(header_.last_special_opcode);
      case DW_LNS_copy: add_row(); break;
      case DW_LNS_advance_pc:
        // This operand counts instructions and is scaled to bytes, while that of
        // DW_LNS_fixed_advance_pc is added as it is.
        row_.address += in_.uleb128() * header_.minimum_instruction_length;
        break;
      case DW_LNS_fixed_advance_pc: row_.address += in_.u16(); break;
      case DW_LNS_advance_line: row_.line += static_cast<unsigned>(in_.sleb128()); break;
      // The number is resolved at once, so a file must be defined before the opcode that selects
      // it.
      case DW_LNS_set_file: row_.file = table_.file_slot(in_.uleb128()); break;
      case DW_LNS_set_column: in_.uleb128(); break;
      case DW_LNS_negate_stmt:
      case DW_LNS_set_basic_block: break;
      default:
        // A standard opcode not handled above is skipped by reading as many operands as the header
        // declares for it, which keeps the reader in step.
        for (unsigned left = header_.operand_count(opcode); left > 0; --left)
          in_.uleb128();
    }
    return true;
  }

  bool run_extended() {
    in_.uleb128();  // The length, which each known opcode implies.
    switch (in_.u8()) {
      case DW_LNE_end_sequence:
        // The flag is set before the row is added, and the row before seen_ is stored, so the
        // covered range reaches up to the end address. The registers are reset last.
        row_.ends_sequence = true;
        add_row();
        table_.covered_.push_back(seen_);
        begin_sequence();
        return true;
      case DW_LNE_set_address: row_.address = in_.uint(address_size_); return true;
      case DW_LNE_define_file: header_.files.push_back(read_file_entry(in_)); return true;
      case DW_LNE_set_discriminator: in_.uleb128(); return true;
      default: return false;
    }
  }

  dwarf_line_table& table_;
  line_program_header& header_;
  byte_reader& in_;
  unsigned address_size_;
  dwarf_line_row row_;
  arange seen_;
};

bool dwarf_line_table::decode_line_info(byte_reader& in, unsigned address_size,
                                        std::string_view compilation_directory) {
  compilation_directory_ = compilation_directory;
  const initial_length extent =
      address_size == 8 ? read_initial_length_or_wide(in) : read_initial_length(in);
  header_ = read_line_program_header(in, extent.offset_size);
  // Each row takes at least one byte of the program.
  rows_.reserve(extent.end - std::min(extent.end, in.offset()));
  // On failure the rows stay unsorted, but covered_ keeps the sequences that had ended before the
  // damage.
  if (!program_runner(*this, in, address_size).run(extent.end)) {
    dwarf_error("Dwarf Error: mangled line number section.");
    return false;
  }
  sort_sequences();
  return true;
}

// Rows mostly ascend, and of several for the newest address the last one counts.
void dwarf_line_table::add_line_info(const dwarf_line_row& row) {
  // Only the newest sequence takes rows, and only until its highest row is an end row; the next
  // row at another position then opens a new sequence. After rows at 0x10, 0x14 and 0x12 the
  // highest is still 0x14, so another row at 0x14 overwrites that one.
  if (!sequences_.empty()) {
    dwarf_line_sequence& sequence = sequences_.back();
    dwarf_line_row& highest = rows_[sequence.highest];
    if (position_of(row) == position_of(highest)) {
      highest = row;
      return;
    }
    if (!highest.ends_sequence) {
      // The size before the push is the index of the new row. The push may move the rows, so
      // `highest` must not be used after it.
      if (position_of(row) > position_of(highest))
        sequence.highest = rows_.size();
      rows_.push_back(row);
      sequence.end = rows_.size();
      return;
    }
  }
  sequences_.push_back({.first = rows_.size(), .end = rows_.size() + 1, .highest = rows_.size()});
  rows_.push_back(row);
}

std::span<dwarf_line_row> dwarf_line_table::rows_of(const dwarf_line_sequence& sequence) {
  return std::span(rows_).subspan(sequence.first, sequence.end - sequence.first);
}

std::span<const dwarf_line_row> dwarf_line_table::rows_of(
    const dwarf_line_sequence& sequence) const {
  return std::span(rows_).subspan(sequence.first, sequence.end - sequence.first);
}

// Afterwards the sequences ascend without overlapping. A row that came out of order yields to an
// earlier one for its address; of two sequences for the same addresses the later is kept. Rows
// that strictly ascend, as most do, are in their order already.
void dwarf_line_table::sort_sequences() {
  const auto out_of_order = [](const dwarf_line_row& row, const dwarf_line_row& next) {
    return position_of(row) >= position_of(next);
  };
  for (dwarf_line_sequence& sequence : sequences_) {
    const std::span<dwarf_line_row> rows = rows_of(sequence);
    // find_row takes the last of several rows at one address, so reversing before the stable sort
    // lets the earliest added win. A at 0x10, B at 0x14 and C at 0x10 become C, B, A and then C,
    // A, B; a lookup of 0x10 finds A.
    if (std::ranges::adjacent_find(rows, out_of_order) != rows.end()) {
      std::ranges::reverse(rows);
      std::ranges::stable_sort(rows, {}, position_of);
    }
    // The upper bound is exclusive. The ranges must be set before the sequences are sorted by
    // them.
    sequence.range = {rows.front().address, rows.back().address};
  }
  // Reversing first puts the later of two equal ranges in front, where the trimming below keeps it
  // and empties the other.
  std::ranges::reverse(sequences_);
  std::ranges::stable_sort(sequences_, compare_sequences, &dwarf_line_sequence::range);

  std::vector<dwarf_line_sequence> kept;
  // Each range is cut to start where the last kept one ends, and is dropped if nothing remains. Of
  // [0x10,0x40), [0x20,0x30) and [0x30,0x50) the second vanishes and the third becomes
  // [0x40,0x50). It keeps its rows from 0x30 on, so a lookup of 0x40 can still find the row that
  // began earlier.
  for (dwarf_line_sequence& sequence : sequences_) {
    const uint64_t previous_end = kept.empty() ? 0 : kept.back().range.high;
    sequence.range.low = std::max(sequence.range.low, previous_end);
    if (sequence.range.low < sequence.range.high)
      kept.push_back(sequence);
  }
  sequences_ = std::move(kept);
}

const dwarf_line_row* dwarf_line_table::find_row(uint64_t address) const {
  const size_t sequence_number =
      upper_bound_from(std::span(sequences_), last_sequence_, address,
                       [](const dwarf_line_sequence& each) { return each.range.high; });
  if (sequence_number == sequences_.size() || !sequences_[sequence_number].range.contains(address))
    return nullptr;
  // rows_above_ counts within one sequence and means nothing in another.
  if (sequence_number != last_sequence_) {
    last_sequence_ = sequence_number;
    rows_above_ = 0;
  }
  const std::span<const dwarf_line_row> rows = rows_of(sequences_[sequence_number]);
  rows_above_ = upper_bound_from(rows, rows_above_, address, &dwarf_line_row::address);
  // The index cannot be -1: the address is at or above the range's start, which is never below the
  // address of the first row, so at least one row precedes the bound.
  const dwarf_line_row& row = rows[rows_above_ - 1];
  return row.ends_sequence ? nullptr : &row;
}

std::string_view dwarf_line_table::concat_filename(uint64_t number) {
  return file_names_[file_slot(number)];
}

// Number 0 gives the unknown name silently, and a number past the list gives it with a report.
// Neither stops the program.
unsigned dwarf_line_table::file_slot(uint64_t number) {
  if (number == 0 || number > header_.files.size()) {
    if (number != 0)
      oxl_report("Dwarf Error: mangled line number section (bad file number).");
    return unknown_file;
  }
  // The new slot is the current count of names, which is the index that the push below fills. The
  // names sit in a deque, so views handed out earlier survive the growth.
  const auto [entry, is_new] = file_slots_.try_emplace(number, file_names_.size());
  if (is_new)
    file_names_.push_back(full_name(header_.files[number - 1]));
  return entry->second;
}

std::string dwarf_line_table::full_name(const dwarf_file_entry& file) const {
  std::string name(file.name);
  const auto put_under = [&name](std::string_view directory) {
    if (!directory.empty() && !is_absolute_path(name))
      name = concat({directory, "/", name});
  };
  // Directory numbers start at 1; 0 or one out of range leaves just the compilation directory.
  // "a.c" in directory "src" of a unit compiled in "/w" becomes "src/a.c" and then "/w/src/a.c".
  // Once the name is absolute, nothing more is put before it.
  if (file.directory >= 1 && file.directory <= header_.directories.size())
    put_under(header_.directories[file.directory - 1]);
  put_under(compilation_directory_);
  return name;
}

}  // namespace marlkit
