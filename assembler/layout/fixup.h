// A fixup records that some bytes of a fragment depend on a value not known yet. At write-out it
// is either applied to the bytes or handed to the linker as relocations.
#pragma once

#include <cstdint>

#include "assembler/expr/asm_symbol.h"
#include "assembler/expr/frag.h"
#include "assembler/source_tracker.h"
#include "objfile/core/relocation.h"
#include "support/prefetch.h"

namespace marlkit::qs {

// The value is add_symbol - sub_symbol + offset; either symbol may be null.
struct fixup {
  frag* fragment = nullptr;
  asm_symbol* add_symbol = nullptr;
  asm_symbol* sub_symbol = nullptr;
  int64_t offset = 0;
  fixup* next = nullptr;
  source_place place;
  uint32_t where = 0;  // of the field, from the start of the fragment
  reloc_code code = OXL_RELOC_NONE;
  uint8_t size = 0;
  bool pcrel : 1 = false;
  bool done : 1 = false;             // no relocation is to be made
  bool no_overflow : 1 = false;      // the field's range is not checked
  bool signed_overflow : 1 = false;  // it is checked as a signed number

  uint8_t* field() const { return fragment->bytes + where; }
  uint64_t address() const { return fragment->address() + where; }
};

// Linked through `fixup::next`.
struct fixup_list {
  fixup* first = nullptr;
  fixup* last = nullptr;

  void append(fixup& fix);
  void prepend(fixup& fix);
  // Moves all of `other` to the end of this list.
  void splice(fixup_list& other);
};

// Visits the fixups in order. The symbols that they name lie scattered over memory, so the walk
// goes in batches: it asks for the symbols of a batch, then for their library symbols and
// sections, and only then visits the fixups. The reads of a batch overlap, instead of each
// waiting for the one before.
template <class Visit>
void for_each_fixup(const fixup_list& fixups, Visit visit) {
  constexpr size_t batch_size = 2 * prefetch_distance;
  for (fixup* batch = fixups.first; batch;) {
    fixup* end = batch;
    for (size_t count = 0; end && count < batch_size; ++count, end = end->next) {
      for (const asm_symbol* symbol : {end->add_symbol, end->sub_symbol}) {
        if (symbol)
          prefetch(*symbol);
      }
    }
    for (const fixup* fix = batch; fix != end; fix = fix->next) {
      if (const asm_symbol* symbol = fix->add_symbol) {
        prefetch(symbol->section->flags);
        if (symbol->lib_symbol)
          prefetch(*symbol->lib_symbol);
      }
    }
    for (; batch != end; batch = batch->next)
      visit(*batch);
  }
}

// A relocation that the source asked for with .reloc.
struct reloc_list_entry {
  asm_symbol* offset_symbol = nullptr;
  const reloc_kind* kind = nullptr;
  asm_symbol* symbol = nullptr;  // may be null
  int64_t addend = 0;
  source_place place;
};

}  // namespace marlkit::qs
