// Prints the lines of one section's disassembly, a chunk (from one symbol to the next) at a time.
// It borrows all that it is given.
#pragma once

#include <span>
#include <string>

#include "tools/vellox/dump_job.h"
#include "tools/vellox/source_printer.h"
#include "tools/vellox/symbolic_context.h"

namespace marlkit::vellox {

// The relocations that have not been passed yet, in order of address.
struct pending_relocs {
  std::span<const reloc_record> records;
  uint64_t base = 0;  // The address that they give to the section's first byte.

  // Takes the next one if it lies before this offset of the section.
  const reloc_record* take_before(uint64_t offset);
  void skip_to(uint64_t offset);
};

enum class chunk_kind { instructions, data };

class chunk_printer {
 public:
  // The context's buffer holds the contents of `section`, if it has any.
  chunk_printer(const dump_job& job, symbolic_context& context, print_routine print_insn,
                source_printer& sources, section_record& section, pending_relocs relocs);

  // Lines are held and written out in runs. Whoever prints the chunks flushes the last run when
  // the section is done.
  void print_heading(const symbol_record* symbol, uint64_t address);
  void print_chunk(offset_range range, chunk_kind kind);
  void flush();

 private:
  // Each of these appends the text for the bytes at the start of `rest` and returns their number.
  size_t skip_zeros(offset_range rest);
  size_t show_item(offset_range rest, chunk_kind kind, size_t previous_length);
  size_t decode_instruction(uint64_t offset, size_t previous_length);

  byte_span bytes_at(uint64_t offset, size_t length);
  uint64_t count_zeros(offset_range range) const;

  void append_line_start(uint64_t offset);
  void append_address_column(uint64_t offset);
  std::span<char> append_blanks(size_t count);
  // Each group of bytes as a number with a blank after it, and then `padding` more blanks.
  void append_raw_bytes(byte_span bytes, size_t padding = 0);
  void append_raw_column(byte_span bytes, chunk_kind kind);
  void append_continuation_lines(uint64_t offset, byte_span bytes);
  void append_relocs_before(uint64_t offset);
  void append_reloc(const reloc_record& reloc);
  size_t group_size() const;

  const dump_job& job_;
  const dump_options& options_;
  symbolic_context& context_;
  print_routine print_insn_;
  source_printer& sources_;
  section_record& section_;
  pending_relocs relocs_;
  size_t address_width_;
  size_t bytes_per_line_ = 0;
  std::string out_;    // lines not yet written out
  byte_vector zeros_;  // stand in for the bytes of a section that stores none
};

}  // namespace marlkit::vellox
