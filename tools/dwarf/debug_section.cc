#include "tools/dwarf/debug_section.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/dwarf/report.h"

namespace marlkit::dwarf_dump {
namespace {

bool is_word_size(uint64_t size) {
  return size == 1 || size == 2 || size == 4 || size == 8;
}

}  // namespace

byte_reader debug_section::reader(uint64_t start, uint64_t end) const {
  const size_t limit = std::min<uint64_t>(end, size());
  byte_reader in(byte_span(contents).first(limit), order);
  in.seek(std::min<uint64_t>(start, limit));
  return in;
}

byte_reader debug_section::reader(byte_span block) const {
  const size_t start = block.empty() ? 0 : block.data() - contents.data();
  return reader(start, start + block.size());
}

bool debug_section::check_field_size(uint64_t field_size) {
  if (!is_word_size(field_size) && field_size != 3)
    abandon(field_size);
  return !abandoned;
}

uint64_t debug_section::byte_get(byte_reader& in, uint64_t field_size) {
  return check_field_size(field_size) ? in.uint(field_size) : 0;
}

uint64_t debug_section::byte_get_signed(byte_reader& in, uint64_t field_size) {
  if (!is_word_size(field_size))
    abandon(field_size);
  return abandoned ? 0 : static_cast<uint64_t>(in.sint(field_size));
}

void debug_section::abandon(uint64_t field_size) {
  if (!abandoned)
    error("Unhandled data length: %d\n", static_cast<int>(field_size));
  abandoned = true;
}

unsigned debug_section::size_of_encoded_value(uint8_t encoding) const {
  switch (encoding & eh_encoding_size_mask) {
    case DW_EH_PE_udata2: return 2;
    case DW_EH_PE_udata4: return 4;
    case DW_EH_PE_udata8: return 8;
    default: return eh_addr_size;
  }
}

uint64_t debug_section::get_encoded_value(byte_reader& in, uint8_t encoding) const {
  const bool pc_relative = (encoding & eh_encoding_application_mask) == DW_EH_PE_pcrel;
  const uint64_t base = pc_relative ? in.offset() : 0;
  const unsigned field_size = size_of_encoded_value(encoding);
  if (encoding & DW_EH_PE_signed)
    return base + static_cast<uint64_t>(in.sint(field_size));
  return base + in.uint(field_size);
}

void debug_section::print_heading() const {
  print(tr("Contents of the %s section:\n\n"), name);
}

bool debug_section::display_if_empty() const {
  if (contents.empty())
    print(tr("\nThe %s section is empty.\n"), name);
  return contents.empty();
}

void print_dwarf_vma(uint64_t value, unsigned size) {
  if (size == 4)
    print("%08x ", static_cast<uint32_t>(value));
  else
    print("%016lx ", value);
}

void display_block(byte_span block) {
  print(tr(" %lu byte block: "), block.size());
  for (uint64_t byte : block)
    print("%lx ", byte);
}

}  // namespace marlkit::dwarf_dump
