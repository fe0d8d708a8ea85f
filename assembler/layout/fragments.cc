// Growing, closing and opening fragments. Each subsection fills a block of zeroed room of its own,
// so that its open fragment can grow in place.
#include <algorithm>

#include "assembler/layout/section_table.h"

namespace marlkit::qs {
namespace {

// Small at first, because there may be tens of thousands of sections, yet room for a typical
// function in a section of its own, which then needs no second block.
constexpr size_t first_block_size = 128;
constexpr size_t largest_block_size = 64 * 1024;
constexpr size_t largest_fragment = UINT32_MAX;

// Sets the fields that the tail's kind has.
void take_fields(frag& fragment, const frag_tail& tail) {
  if (fragment.is_alignment())
    return fragment.set_alignment(tail.alignment_power, tail.max_padding);
  switch (fragment.kind) {
    case FRAG_FILL: return fragment.set_repeat_count(tail.repeat_count);
    case FRAG_ORG: return fragment.set_org(tail.org_base, tail.org_offset);
    case FRAG_SPACE: return fragment.set_space_amount(tail.amount);
    case FRAG_LEB128: return fragment.set_leb128(tail.amount, tail.leb128_is_signed);
    default:
      fragment.set_advance_distance(tail.distance);
      fragment.set_relaxed_size(tail.relaxed_size);
      fragment.set_relax_data(tail.relax_data);
  }
}

}  // namespace

frag& section_table::frag_alloc() {
  frag& fragment = *notes.make<frag>();
  fragment.place = diag_.where();
  return fragment;
}

void section_table::start_run(frag& fragment) {
  fragment.run_number = ++runs_;
  fragment.run_offset = 0;
}

// The closed fragment's kind and fields must be set by now, since its fill size is read here. The
// new one begins `tail_room` bytes past the closed one's tail, which keeps those bytes for the
// tail.
void section_table::open_next_fragment(size_t tail_room) {
  frag& closed = *here.frag_now;
  frag& opened = frag_alloc();
  opened.bytes = closed.tail() + tail_room;
  opened.listing_line = listing_line;
  // The size of a fill is known, so its run goes on: after 8 bytes at offset 16 the next fragment
  // is at 24. Other kinds get their size in relaxation, so a new run begins behind them.
  if (closed.kind == FRAG_FILL) {
    opened.run_number = closed.run_number;
    opened.run_offset = closed.run_offset + closed.fill_size();
  } else {
    start_run(opened);
  }
  closed.next = chain_->last = here.frag_now = &opened;
}

void section_table::frag_new() {
  frag_wane(*here.frag_now);
  open_next_fragment(0);
}

void section_table::frag_new_run() {
  frag_new();
  // Breaks the run even where frag_new has let it go on.
  start_run(*here.frag_now);
}

void section_table::frag_grow(size_t count) {
  if (count <= frag_room())
    return;
  if (count > largest_fragment)
    diag_.fatal("can't extend frag %u chars", count);
  // A fragment's bytes lie in one piece, so one that holds some is closed before the move to
  // another block. An empty one is just pointed there.
  if (here.frag_now->fix_size != 0)
    frag_new();

  // A block size of 0 becomes 128, and later ones double up to 65536. A request for 1000 bytes
  // gets a block that long without changing this sequence.
  chain_->block_size = std::clamp(2 * chain_->block_size, first_block_size, largest_block_size);
  const mutable_byte_span block = notes.make_array<uint8_t>(std::max(count, chain_->block_size));
  here.frag_now->bytes = block.data();
  chain_->room_end = block.data() + block.size();
}

void section_table::prepare_for_data(size_t count) {
  if (here.mri_common_symbol) {
    diag_.bad("attempt to allocate data in common section");
    // Cleared so that the error is not repeated for the data that follows.
    here.mri_common_symbol = nullptr;
  }
  frag_grow(count);
}

void section_table::append_bytes(byte_span bytes) {
  std::ranges::copy(bytes, frag_more(bytes.size()));
}

void section_table::append_string(std::string_view text) {
  // The extra byte is not written: the room is zeroed, so it ends the string. "abc" takes 4 bytes.
  std::ranges::copy(as_bytes(text), frag_more(text.size() + 1));
}

void section_table::append_number(uint64_t value, size_t size) {
  md_number_to_chars(frag_more(size), value, size);
}

void section_table::append_leb128(uint64_t value, leb128_kind kind) {
  output_leb128(frag_more(sizeof_leb128(value, kind)), value, kind);
}

uint8_t* section_table::frag_var(const frag_tail& tail) {
  // Growing may open another fragment, so `frag_now` is read only afterwards.
  frag_grow(tail.max_chars);
  frag& fragment = *here.frag_now;
  fragment.kind = tail.kind;
  fragment.var_size = tail.var_size;
  take_fields(fragment, tail);
  fragment.place = diag_.where();
  open_next_fragment(tail.max_chars);
  return fragment.tail();
}

void section_table::frag_align(unsigned power, uint8_t fill, uint32_t max) {
  if (!here.in_absolute_section())
    return frag_align_pattern(power, {&fill, 1}, max);
  // No fragment is made here; only the offset moves. From 5, a power of 3 leads to 8, but with a
  // `max` of 2 it stays at 5. A `max` of 0 sets no limit.
  const uint64_t aligned = align_to_power(here.abs_section_offset, power);
  if (max == 0 || aligned - here.abs_section_offset <= max)
    here.abs_section_offset = aligned;
}

void section_table::frag_align_pattern(unsigned power, byte_span pattern, uint32_t max) {
  // The tail holds one copy of the pattern, which must not be empty: relaxation divides the
  // padding by `var_size`.
  std::ranges::copy(pattern, frag_var({.kind = FRAG_ALIGN,
                                       .max_chars = pattern.size(),
                                       .var_size = static_cast<uint16_t>(pattern.size()),
                                       .alignment_power = power,
                                       .max_padding = max}));
}

// Code is padded with zeros too.
void section_table::frag_align_code(unsigned power, uint32_t max) {
  frag_var({.kind = FRAG_ALIGN_CODE,
            .max_chars = 1,
            .var_size = 1,
            .alignment_power = power,
            .max_padding = max});
}

frag& section_table::make_dummy_frag() {
  // Stays off the chain and gets neither bytes nor a run here.
  frag& fragment = frag_alloc();
  fragment.listing_line = listing_line;
  return fragment;
}

}  // namespace marlkit::qs
