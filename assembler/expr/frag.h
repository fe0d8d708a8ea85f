// Fragments: a run of fixed bytes, then perhaps a tail whose size only relaxation settles. The
// section table (layout/section_table.h) makes and owns them; the record is declared down here
// because labels are counted from it.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "assembler/source_tracker.h"
#include "objfile/core/error.h"
#include "objfile/core/section.h"

namespace marlkit::qs {

struct asm_symbol;

// What the variable tail is. By the time of writing every fragment is a fill. The fields of each
// kind are the accessors under its name in `frag`.
enum frag_kind : uint8_t {
  FRAG_DUMMY,              // still open, or in no chain
  FRAG_FILL,               // the pattern, repeat_count() times
  FRAG_ALIGN,              // padding to a power of two
  FRAG_ALIGN_CODE,         // the same, in a code section
  FRAG_ALIGN_TEST,         // the same
  FRAG_ORG,                // padding up to an address
  FRAG_MACHINE_DEPENDENT,  // an instruction that relaxation may resize
  FRAG_SPACE,              // as many bytes as a symbol's value
  FRAG_LEB128,             // a LEB128 number
  FRAG_CFA,                // an advance in call-frame information
  FRAG_DWARF2DBG,          // an advance in the DWARF line program
};

// Base of what the maker of a fragment keeps with it for relaxation. Each kind of record says which
// kind of fragment holds it, as `holder`, and frag::relax_data checks it.
struct frag_data {};

// Fragments with nothing but fills between them form a run, within which distances never change.
// Relaxation moves whole runs, so a pass costs nothing for the plain fragments.
//
// The tail has three fields whose meaning depends on the kind; they are read and written through
// the accessors named for each kind below. The fields stand in falling order of alignment, eight
// bytes, then four, two and one, so that none needs padding in front of it; the accessors, not the
// order, group them by meaning.
class frag {
 public:
  frag() = default;
  explicit frag(frag_kind first_kind) : kind(first_kind) {}

  uint8_t* bytes = nullptr;  // `fix_size` fixed bytes, then the pattern or room for the tail

 private:
  int64_t number_ = 0;
  asm_symbol* symbol_ = nullptr;

 public:
  frag* next = nullptr;

 private:
  frag_data* data_ = nullptr;

 public:
  // Null until the section is laid out; then the start of the fragment's run, or section_start once
  // the layout is final.
  const uint64_t* run_address = nullptr;
  uint64_t run_offset = 0;
  uint32_t run_number = 0;  // tells runs apart while reading; 0 outside all chains
  uint32_t fix_size = 0;    // kept up to date while the fragment is open

 private:
  uint32_t size_ = 0;

 public:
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
  uint64_t fill_size() const { return fix_size + static_cast<uint64_t>(repeat_count()) * var_size; }

  bool is_alignment() const {
    return kind == FRAG_ALIGN || kind == FRAG_ALIGN_CODE || kind == FRAG_ALIGN_TEST;
  }

  // ---- FRAG_FILL, which every kind becomes once its size is settled

  // How many times the pattern follows the fixed bytes.
  int64_t repeat_count() const { return number_; }
  void set_repeat_count(int64_t count) { number_ = count; }

  // ---- FRAG_ALIGN, FRAG_ALIGN_CODE and FRAG_ALIGN_TEST

  // The padding reaches a multiple of 2^alignment_power, unless that takes more than a non-zero
  // max_padding bytes.
  unsigned alignment_power() const { return static_cast<unsigned>(number_); }
  uint32_t max_padding() const { return size_; }
  void set_alignment(unsigned power, uint32_t max) {
    number_ = power;
    size_ = max;
  }

  // ---- FRAG_ORG: padding up to the value of org_base (none if null) plus org_offset

  asm_symbol* org_base() const { return symbol_; }
  int64_t org_offset() const { return number_; }
  void set_org(asm_symbol* base, int64_t offset) {
    symbol_ = base;
    number_ = offset;
  }

  // ---- FRAG_SPACE: as many bytes as the value of space_amount, which is dropped if it is wanting

  asm_symbol* space_amount() const { return symbol_; }
  void set_space_amount(asm_symbol* amount) { symbol_ = amount; }

  // ---- FRAG_LEB128: the number's value and form, and the size that it has had so far

  asm_symbol* leb128_value() const { return symbol_; }
  void forget_leb128_value() { symbol_ = nullptr; }
  bool leb128_is_signed() const { return size_ != 0; }
  int64_t leb128_size() const { return number_; }
  void set_leb128(asm_symbol* value, bool is_signed) {
    symbol_ = value;
    size_ = is_signed ? 1 : 0;
  }
  void set_leb128_size(int64_t size) { number_ = size; }

  // ---- FRAG_MACHINE_DEPENDENT, FRAG_CFA and FRAG_DWARF2DBG, which their relaxers size

  // The size that the relaxer has given the tail so far (an instruction's, the whole instruction).
  uint32_t relaxed_size() const { return size_; }
  void set_relaxed_size(uint32_t size) { size_ = size; }
  // Of FRAG_CFA: the distance that the advance covers.
  asm_symbol* advance_distance() const { return symbol_; }
  void set_advance_distance(asm_symbol* distance) { symbol_ = distance; }

  // What the fragment's maker keeps for its relaxer.
  template <class Data>
  Data& relax_data() const {
    static_assert(std::is_base_of_v<frag_data, Data>);
    if (kind != Data::holder)
      _oxl_abort();
    return static_cast<Data&>(*data_);
  }
  void set_relax_data(frag_data* data) { data_ = data; }
  // The same of whatever kind, or null.
  const frag_data* any_relax_data() const { return data_; }
};

// Drops the variable tail.
inline void frag_wane(frag& fragment) {
  fragment.kind = FRAG_FILL;
  fragment.set_repeat_count(0);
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
