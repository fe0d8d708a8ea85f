// Fragments: a run of fixed bytes, then perhaps a tail whose size only relaxation settles. The
// section table (layout/section_table.h) makes and owns them; the record is declared down here
// because labels are counted from it.
#pragma once

#include <cstdint>
#include <optional>

#include "assembler/source_tracker.h"
#include "objfile/core/section.h"

namespace marlkit::qs {

struct asm_symbol;

// What the variable tail is. By the time of writing every fragment is a fill.
enum frag_kind : uint8_t {
  FRAG_DUMMY,              // still open, or in no chain
  FRAG_FILL,               // the pattern, `offset` times
  FRAG_ALIGN,              // padding to 2^`offset`, unless more than a non-zero `subtype` bytes
  FRAG_ALIGN_CODE,         // the same, in a code section
  FRAG_ALIGN_TEST,         // the same
  FRAG_ORG,                // padding up to `symbol` + `offset`
  FRAG_MACHINE_DEPENDENT,  // an instruction that relaxation may resize
  FRAG_SPACE,              // as many bytes as the value of `symbol`
  FRAG_LEB128,             // the value of `symbol`, signed when `subtype` is 1
  FRAG_CFA,                // an advance in call-frame information
  FRAG_DWARF2DBG,          // an advance in the DWARF line program
};

// Base of what the maker of a fragment keeps with it for relaxation. The kind tells the real type.
struct frag_data {};

// Fragments with nothing but fills between them form a run, within which distances never change.
// Relaxation moves whole runs, so a pass costs nothing for the plain fragments.
struct frag {
  uint8_t* bytes = nullptr;  // `fix_size` fixed bytes, then the pattern or room for the tail
  int64_t offset = 0;
  asm_symbol* symbol = nullptr;
  frag* next = nullptr;
  frag_data* tc_data = nullptr;
  // Null until the section is laid out; then the start of the fragment's run, or section_start once
  // the layout is final.
  const uint64_t* run_address = nullptr;
  uint64_t run_offset = 0;
  uint32_t run_number = 0;  // tells runs apart while reading; 0 outside all chains
  uint32_t fix_size = 0;    // kept up to date while the fragment is open
  uint32_t subtype = 0;
  uint32_t listing_line = 0;  // the listing's entry for the line that made it; 0 for none
  source_place place;         // where it was made, or became variable
  uint16_t var_size = 0;      // length of the pattern
  frag_kind kind = FRAG_DUMMY;

  static constexpr uint64_t section_start = 0;

  // The offset in its section: 0 for every fragment until relaxation begins.
  uint64_t address() const { return run_address ? *run_address + run_offset : 0; }

  // Once no run moves any more, the fragment keeps its address itself, and the runs can go.
  void settle_address() {
    run_offset = address();
    run_address = &section_start;
  }

  uint8_t* tail() const { return bytes + fix_size; }

  // The whole size of a fill.
  uint64_t fill_size() const { return fix_size + static_cast<uint64_t>(offset) * var_size; }

  bool is_alignment() const {
    return kind == FRAG_ALIGN || kind == FRAG_ALIGN_CODE || kind == FRAG_ALIGN_TEST;
  }
};

// Drops the variable tail.
inline void frag_wane(frag& fragment) {
  fragment.kind = FRAG_FILL;
  fragment.offset = 0;
  fragment.var_size = 0;
}

// While reading: how far the start of `to` lies after the start of `from`, if nothing between them
// can change in size.
inline std::optional<int64_t> frag_offset_fixed_p(const frag& from, const frag& to) {
  if (from.run_number != to.run_number)
    return std::nullopt;
  return static_cast<int64_t>(to.run_offset - from.run_offset);
}

// The place where the next byte goes. The section table moves it; symbols and expressions read it.
struct current_location {
  section_record* now_seg = nullptr;
  int32_t now_subseg = 0;
  frag* frag_now = nullptr;
  uint64_t abs_section_offset = 0;          // the counter while the absolute section is current
  asm_symbol* mri_common_symbol = nullptr;  // set while an MRI common block is open

  // The standard sections; the driver makes them.
  section_record* text_section = nullptr;
  section_record* data_section = nullptr;
  section_record* bss_section = nullptr;

  bool in_absolute_section() const { return now_seg == &absolute_section(); }

  // The offset from the start of `frag_now`.
  uint64_t frag_now_fix() const {
    return in_absolute_section() ? abs_section_offset : frag_now->fix_size;
  }
};

}  // namespace marlkit::qs
