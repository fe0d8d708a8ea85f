/*
 * Turns a range of one section's bytes into lines of disassembly or data. print_chunk goes through
 * the range item by item: it skips a run of zeros or shows one instruction or data line, then
 * takes the relocations that lie before the item's end. Text gathers in out_, which is written out
 * when it grows large, before source lines are looked up, and on the caller's flush. The decoder
 * and the printer talk through context_, which carries the instruction's text and the line layout
 * the decoder wants. Relocations are used up from the front, so chunks must come in ascending
 * order of offset.
 */
#include "tools/vellox/chunk_printer.h"

#include <algorithm>

#include "support/catalogue.h"
#include "support/format.h"
#include "tools/vellox/contents.h"

namespace marlkit::vellox {
namespace {

constexpr size_t instruction_bytes_per_line = 4;
constexpr size_t data_bytes_per_line = 16;
// Within a chunk zeros are skipped in whole words, as an instruction may begin with one.
constexpr size_t zero_skip_unit = 4;
constexpr size_t address_width_step = 4;
// Lines are written out in runs of about this many bytes.
constexpr size_t most_held = 64 * 1024;

size_t hex_digit_count(uint64_t value) {
  // Rounds the bit count up to whole digits: 0x1234 has 13 bits, and (13 + 3) / 4 gives 4. Zero
  // gives 0 digits, so a caller that must show something passes at least 1.
  return (std::bit_width(value) + 3) / 4;
}

// Room for the section's end address and a blank before it, if that saves anything.
size_t address_column_width(const symbolic_context& context, const section_record& section) {
  const uint64_t end = context.as_address(section.vma + section.size);
  // The end of a section at the very top of the address space wraps to 0, which would otherwise
  // pass for the shortest address.
  if (end == 0 && section.vma != 0)
    return context.address_digits();
  // An end of 0x401234 has 6 digits; with the blank that is 7, rounded up to a width of 8.
  return std::min<size_t>(align_up(hex_digit_count(end) + 1, address_width_step),
                          context.address_digits());
}

}  // namespace

const reloc_record* pending_relocs::take_before(uint64_t offset) {
  // The bound is exclusive, so a relocation right at the offset stays for the item that starts
  // there.
  if (records.empty() || records.front().address >= base + offset)
    return nullptr;
  const reloc_record* next = &records.front();
  records = records.subspan(1);
  return next;
}

// The search is binary and relies on the records being sorted by address. Those before the offset
// are dropped unprinted.
void pending_relocs::skip_to(uint64_t offset) {
  const auto first = std::ranges::lower_bound(records, base + offset, {}, &reloc_record::address);
  records = {first, records.end()};
}

chunk_printer::chunk_printer(const dump_job& job, symbolic_context& context,
                             print_routine print_insn, source_printer& sources,
                             section_record& section, pending_relocs relocs)
    : job_(job),
      options_(job.options),
      context_(context),
      print_insn_(print_insn),
      sources_(sources),
      section_(section),
      relocs_(relocs),
      address_width_(address_column_width(context, section)) {}

void chunk_printer::print_heading(const symbol_record* symbol, uint64_t address) {
  out_ += '\n';
  context_.print_addr_with_sym(out_, symbol, address, leading_zeros::kept);
  out_ += ":\n";
}

void chunk_printer::print_chunk(offset_range range, chunk_kind kind) {
  // Set afresh for each chunk, since decode_instruction may have changed it in the one before.
  bytes_per_line_ = kind == chunk_kind::data ? data_bytes_per_line : instruction_bytes_per_line;
  if (options_.insn_width != 0)
    bytes_per_line_ = options_.insn_width;

  // `length` outlives a turn of the loop: it moves the range on, and show_item gets it as the
  // length of the item before.
  for (size_t length = 0; !range.empty(); range.start += length) {
    if (out_.size() >= most_held)
      flush();
    const size_t skipped = skip_zeros(range);
    length = skipped != 0 ? skipped : show_item(range, kind, length);
    // Going on with a length of 0 would repeat the same offset for ever, so the rest of the chunk
    // is given up.
    if (length == 0)
      break;
    // In wide output the first relocation goes on the line of its instruction.
    if (skipped != 0 || !options_.wide_output)
      out_ += '\n';
    append_relocs_before(range.start + length);
    // append_reloc ends its own line, so a line break is missing here only if wide output had no
    // relocation to print.
    if (!out_.ends_with('\n'))
      out_ += '\n';
  }
}

void chunk_printer::flush() {
  put(out_);
  out_.clear();
}

// The zeros live in zeros_, so a span of them holds only until the next call resizes it.
byte_span chunk_printer::bytes_at(uint64_t offset, size_t length) {
  if (section_.has(CONTENTS))
    return context_.buffer.subspan(offset, length);
  zeros_.resize(length);
  return zeros_;
}

uint64_t chunk_printer::count_zeros(offset_range range) const {
  if (!section_.has(CONTENTS))
    return range.size();
  const byte_span bytes = context_.buffer.subspan(range.start, range.size());
  // If no byte differs from zero the search stops at the end, and the result is the size of the
  // range.
  return std::ranges::find_if(bytes, [](uint8_t byte) { return byte != 0; }) - bytes.begin();
}

size_t chunk_printer::skip_zeros(offset_range rest) {
  if (options_.disassemble_zeroes)
    return 0;
  size_t run = count_zeros(rest);
  const bool reaches_end = run == rest.size();
  // A run is skipped if it is long enough, or if it ends the chunk and is short enough to be mere
  // padding. With limits of 8 and 3, a final run of 2 is skipped, a final run of 5 is shown, and a
  // run of 9 is skipped anywhere.
  if (run < context_.skip_zeroes && !(reaches_end && run < context_.skip_zeroes_at_end))
    return 0;
  // A run of 10 is cut to 8, and the next item starts on the two zeros left over.
  if (!reaches_end)
    run -= run % zero_skip_unit;
  out_ += "\t...";
  if (options_.display_file_offsets && !reaches_end) {
    format_to(out_, tr(" (skipping %d zeroes, resuming at file offset: 0x%lx)"), run,
              section_.filepos + rest.start + run);
  }
  return run;
}

// An instruction that cannot be read has the length 0.
size_t chunk_printer::show_item(offset_range rest, chunk_kind kind, size_t previous_length) {
  append_line_start(rest.start);
  // The decoder's text is held apart from out_, because the raw bytes stand before it on the line
  // and their number is known only after decoding.
  context_.text.clear();
  const size_t length = kind == chunk_kind::data ? std::min(bytes_per_line_, rest.size())
                                                 : decode_instruction(rest.start, previous_length);
  if (length == 0) {
    // Any text that came with the failure is still printed, after the address already appended.
    if (!context_.text.empty())
      format_to(out_, "%s\n", context_.text);
    return 0;
  }
  const byte_span bytes = bytes_at(rest.start, length);
  if (kind == chunk_kind::data)
    append_printable(context_.text, bytes);

  // Unless the option was given, raw bytes are shown just when addresses are not prefixed with
  // symbols.
  const bool shows_raw = options_.show_raw_insn.value_or(!options_.prefix_addresses);
  const bool wraps = shows_raw && !options_.prefix_addresses && !options_.wide_output;
  // With 4 bytes to a line, a 10-byte instruction puts 4 here and leaves 4 and 2 for the
  // continuation lines. Without wrapping nothing is left over, and no such line is added.
  const size_t on_first_line = wraps ? std::min(length, bytes_per_line_) : length;
  if (shows_raw)
    append_raw_column(bytes.first(on_first_line), kind);
  out_ += context_.text;
  append_continuation_lines(rest.start + on_first_line, bytes.subspan(on_first_line));
  return length;
}

size_t chunk_printer::decode_instruction(uint64_t offset, size_t previous_length) {
  // Cleared so that the values of the instruction before are not taken for this one's. A 0 left in
  // place means that the decoder has no wish.
  context_.bytes_per_line = 0;
  context_.bytes_per_chunk = 0;
  context_.relocation = nullptr;
  // The instruction's own length is not known yet; that of the one before is the best guess.
  if (context_.needs_relocs && !job_.file.has(EXEC_P | DYNAMIC) && !relocs_.records.empty()) {
    // The distance is counted from the instruction's start. After a 4-byte instruction, a
    // relocation 2 bytes in is handed over and one 4 bytes in is not. The separate test for 0
    // serves the first item of a chunk, where the previous length is 0.
    const uint64_t distance = relocs_.records.front().address - relocs_.base - offset;
    if (distance == 0 || distance < previous_length)
      context_.relocation = &relocs_.records.front();
  }
  const int length = print_insn_(section_.vma + offset, context_);
  // This already applies to the instruction just decoded, as show_item lays out its bytes
  // afterwards.
  if (options_.insn_width == 0 && context_.bytes_per_line != 0)
    bytes_per_line_ = context_.bytes_per_line;
  // A negative result counts as an instruction that cannot be read.
  return std::max(length, 0);
}

void chunk_printer::append_line_start(uint64_t offset) {
  if (options_.with_line_numbers || options_.with_source_code) {
    // A problem that the search for the line reports must follow the lines before it.
    flush();
    sources_.show_line(out_, section_, offset);
  }
  if (options_.prefix_addresses) {
    context_.append_own_address(out_, section_.vma + offset);
    out_ += ' ';
  } else {
    append_address_column(offset);
  }
}

// The columns of a line are each laid out in blanks first and then filled, as their widths are
// known beforehand.
std::span<char> chunk_printer::append_blanks(size_t count) {
  out_.append(count, ' ');
  // The span points into out_, so it must be filled before anything more is appended.
  return std::span(out_).last(count);
}

void chunk_printer::append_address_column(uint64_t offset) {
  // Cut to the digits that the column holds, 32 bits for a width of 8; a longer number would
  // overrun the column below.
  const uint64_t address = (section_.vma + offset) & low_bits(4 * address_width_);
  const std::span<char> column = append_blanks(address_width_);
  // The `| 1` gives address 0 one digit instead of none, and changes no other digit count.
  fill_hex_digits(column.last(hex_digit_count(address | 1)), address);
  out_ += ":\t";
}

size_t chunk_printer::group_size() const {
  return std::max(context_.bytes_per_chunk, 1);
}

void chunk_printer::append_raw_bytes(byte_span bytes, size_t padding) {
  // Six bytes in groups of 4 make 2 groups, hence 12 digits and 2 blanks.
  const size_t groups = (bytes.size() + group_size() - 1) / group_size();
  std::span<char> rest = append_blanks(2 * bytes.size() + groups + padding);
  for (size_t done = 0; done < bytes.size(); done += group_size()) {
    const size_t size = std::min(group_size(), bytes.size() - done);
    // The group is read as one number, so in little-endian order the bytes 78 56 34 12 appear as
    // 12345678. The last group may be shorter than the others.
    fill_hex_digits(rest.first(2 * size), load_uint(&bytes[done], size, context_.display_order));
    rest = rest.subspan(2 * size + 1);
  }
}

void chunk_printer::append_raw_column(byte_span bytes, chunk_kind kind) {
  // Pads a short line to full width: 5 of 16 single bytes take 15 characters, and the 11 missing
  // ones add 22 + 11 blanks to make 48. The inner minimum keeps the difference from wrapping when
  // an unwrapped instruction is longer than a line.
  const size_t missing = bytes_per_line_ - std::min(bytes_per_line_, bytes.size());
  const size_t missing_groups = (missing + group_size() - 1) / group_size();
  append_raw_bytes(bytes, 2 * missing + missing_groups);
  out_ += kind == chunk_kind::data ? "    " : "\t";
}

void chunk_printer::append_continuation_lines(uint64_t offset, byte_span bytes) {
  for (size_t done = 0; done < bytes.size(); done += bytes_per_line_) {
    // The break comes first and the last line stays open, for print_chunk to end.
    out_ += '\n';
    append_address_column(offset + done);
    append_raw_bytes(bytes.subspan(done, std::min(bytes_per_line_, bytes.size() - done)));
  }
}

void chunk_printer::append_relocs_before(uint64_t offset) {
  // They are taken even if none are printed, because decode_instruction expects the first one left
  // to lie at or after its offset.
  while (const reloc_record* reloc = relocs_.take_before(offset)) {
    if (options_.dump_reloc_info || options_.dump_dynamic_reloc_info)
      append_reloc(*reloc);
  }
}

void chunk_printer::append_reloc(const reloc_record& reloc) {
  constexpr std::string_view unknown = "*unknown*";
  out_ += options_.wide_output ? "\t" : "\t\t\t";
  // Moves the address from the relocations' own base to the section's: with base 0 and a section
  // at 0x1000, 0x10 is shown as 1010.
  context_.print_value(out_, section_.vma - relocs_.base + reloc.address, leading_zeros::dropped);
  out_ += ": ";
  if (reloc.howto && reloc.howto->name.empty())
    append_decimal(out_, reloc.howto->type);
  else
    out_ += reloc.howto ? reloc.howto->name : unknown;
  out_ += '\t';

  // A symbol without a name is shown by its section's name.
  if (reloc.symbol && !reloc.symbol->name.empty())
    job_.print_symname(out_, *reloc.symbol);
  else if (reloc.symbol && !reloc.symbol->section->name.empty())
    out_ += reloc.symbol->section->name;
  else
    out_ += unknown;
  if (reloc.addend != 0) {
    out_ += "+0x";
    context_.print_value(out_, reloc.addend, leading_zeros::dropped);
  }
  out_ += '\n';
}

}  // namespace marlkit::vellox
