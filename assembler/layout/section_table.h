// The sections of an assembly, their numbered subsections and the fragments in them. All that is
// emitted goes through here, to the current location, which this table moves. It owns the
// fragments and their bytes; neither ever moves in memory.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/expr/frag.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/fixup.h"
#include "assembler/layout/leb128.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"
#include "support/arena.h"
#include "support/bytes.h"

namespace marlkit::qs {

// One subsection.
struct frag_chain {
  frag* first = nullptr;
  frag* last = nullptr;  // the open fragment
  fixup_list fixups;
  uint8_t* room_end = nullptr;  // the open fragment can grow up to here
  size_t block_size = 0;        // of the last block of room; blocks grow with the subsection
};

// A subsection's number and its chain.
using numbered_chain = std::pair<int32_t, frag_chain>;

struct section_info {
  section_record* section = nullptr;
  // By subsection number, ascending; nearly always just subsection 0. Entering a subsection may
  // move the chains of its section.
  std::vector<numbered_chain> chains;
  asm_symbol* symbol = nullptr;  // see section_table::section_symbol
  bool bss = false;              // has no contents, whatever its fragments hold

  // The whole section, once its subsections are joined.
  frag* first_frag = nullptr;
  fixup_list fixups;
  size_t fixups_left = 0;  // those that fix_segments could not apply, each for a relocation or more

  // For STABS: the header entry of a stab section (null until it is started), and the size so far
  // of a string section.
  uint8_t* stab_header = nullptr;
  uint32_t stab_string_size = 0;
};

// The fixups of the sections in turn, each with the index of its section.
inline auto fixups_of(std::span<section_info* const> sections) {
  return fixups_of_lists(sections.size(), [sections](size_t index) -> const fixup_list& {
    return sections[index]->fixups;
  });
}

// The variable part that closes a fragment. Each kind sets the fields that `frag` has for it.
struct frag_tail {
  frag_kind kind = FRAG_FILL;
  size_t max_chars = 0;  // room to reserve: the pattern, or the most that conversion writes
  uint16_t var_size = 0;
  int64_t repeat_count = 0;         // FRAG_FILL
  unsigned alignment_power = 0;     // the alignments
  uint32_t max_padding = 0;         // the alignments
  asm_symbol* org_base = nullptr;   // FRAG_ORG
  int64_t org_offset = 0;           // FRAG_ORG
  asm_symbol* amount = nullptr;     // FRAG_SPACE's byte count, FRAG_LEB128's value
  bool leb128_is_signed = false;    // FRAG_LEB128
  asm_symbol* distance = nullptr;   // FRAG_CFA
  uint32_t relaxed_size = 0;        // the kinds that relaxers size: the first size
  frag_data* relax_data = nullptr;  // the same: what their relaxer reads
};

class section_table {
 public:
  section_table(object_file& output, current_location& location, symbol_table& symbols,
                const options& settings, diagnostics& diag);
  section_table(const section_table&) = delete;
  section_table& operator=(const section_table&) = delete;

  current_location& here;
  // Copied into every new fragment.
  uint32_t listing_line = 0;
  // For the records that others hang on fragments.
  arena notes;

  // ---- Sections

  // Enters the section of that name, making it if there is none. The name is copied.
  section_record& subseg_new(std::string_view name, int32_t subsection = 0);
  // Always makes a section.
  section_record& subseg_force_new(std::string_view name, int32_t subsection = 0);
  void subseg_set(section_record& section, int32_t subsection);
  // Only says which section new fixups belong to; for use once reading is over.
  void subseg_change(section_record& section, int32_t subsection);

  // Made on first need.
  section_info& info(section_record& section);
  // Null for a section that was never entered.
  section_info* find_info(const section_record& section);
  // Those of all sections entered, the pseudo-sections among them, in no particular order.
  const std::deque<section_info>& infos() const { return infos_; }

  asm_symbol& section_symbol(section_record& section);
  bool seg_not_empty_p(const section_record& section);

  // ---- Bytes

  // Appends `count` zero bytes and returns where they are.
  uint8_t* frag_more(size_t count) {
    if (count > frag_room() || here.mri_common_symbol) [[unlikely]]
      prepare_for_data(count);
    uint8_t* place = here.frag_now->tail();
    here.frag_now->fix_size += static_cast<uint32_t>(count);
    return place;
  }
  void frag_append_1_char(uint8_t byte) { *frag_more(1) = byte; }
  void append_bytes(byte_span bytes);
  // With a NUL behind it.
  void append_string(std::string_view text);
  // The low `size` bytes, in the data byte order.
  void append_number(uint64_t value, size_t size);
  void append_leb128(uint64_t value, leb128_kind kind);

  void md_number_to_chars(uint8_t* place, uint64_t value, size_t size) const {
    store_uint(place, size, value, options_.data_order());
  }

  // ---- Fragments

  size_t frag_room() const { return static_cast<size_t>(chain_->room_end - here.frag_now->tail()); }
  // Afterwards `count` more bytes fit into the current fragment, which may be a new one.
  void frag_grow(size_t count);
  // Closes the current fragment without a tail and opens the next.
  void frag_new();
  // The same, and distances across this place no longer count as known while reading.
  void frag_new_run();
  // Closes the current fragment with a tail. Returns the tail's room, which is zeroed.
  uint8_t* frag_var(const frag_tail& tail);

  // No padding is inserted where it would take more than a non-zero `max` bytes.
  void frag_align(unsigned power, uint8_t fill, uint32_t max);
  void frag_align_pattern(unsigned power, byte_span pattern, uint32_t max);
  void frag_align_code(unsigned power, uint32_t max);

  // A fragment in no chain, at address 0, that only remembers the current listing line.
  frag& make_dummy_frag();

  // ---- Write-out

  // Closes every subsection, padding each section to its alignment.
  void subsegs_finish();
  // The sections that were entered, in the output's order, as subsegs_finish found them. The walks
  // of the write-out go by this list, which spares each of them a visit to every section record.
  std::span<section_info* const> finished_sections() const { return finished_; }
  // Links each section's subsections into one chain of fragments and one list of fixups.
  void join_subsections();
  // Where a new fixup belongs.
  fixup_list& current_fixups() {
    return frags_chained_ ? info(*here.now_seg).fixups : chain_->fixups;
  }

  void print_statistics(FILE* stream);

 private:
  section_record& enter_made_section(section_record* section, int32_t subsection);
  asm_symbol& make_section_symbol(section_record& section);
  // Made on first need.
  static frag_chain& chain(section_info& whole, int32_t subsection);
  frag& frag_alloc();
  void open_next_fragment(size_t tail_room);
  void start_run(frag& fragment);
  unsigned final_alignment(const section_info& whole, int32_t subsection) const;
  void prepare_for_data(size_t count);

  object_file& output_;
  symbol_table& symbols_;
  const options& options_;
  diagnostics& diag_;

  std::deque<section_info> infos_;
  // The pseudo-sections are shared by all files, so their records cannot hang on them.
  std::array<section_info*, pseudo_section_count> pseudo_infos_{};
  std::vector<section_info*> finished_;
  frag_chain* chain_ = nullptr;
  uint32_t runs_ = 0;
  bool frags_chained_ = false;
};

inline bool subseg_text_p(const section_record& section) {
  return section.has(CODE);
}

// Raises the section's alignment to 2^power.
void record_alignment(section_record& section, unsigned power);
unsigned get_recorded_alignment(const section_record& section);

// Returns to the current section and subsection when it goes out of scope.
class saved_section {
 public:
  explicit saved_section(section_table& sections)
      : sections_(sections),
        section_(*sections.here.now_seg),
        subsection_(sections.here.now_subseg) {}
  saved_section(const saved_section&) = delete;
  saved_section& operator=(const saved_section&) = delete;
  ~saved_section() { sections_.subseg_set(section_, subsection_); }

 private:
  section_table& sections_;
  section_record& section_;
  int32_t subsection_;
};

}  // namespace marlkit::qs
