// A fixup records that some bytes of a fragment depend on a value not known yet. At write-out it
// is either applied to the bytes or handed to the linker as relocations.
#pragma once

#include <cstddef>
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

// What a walk over fixups reads of each, beyond the fixup itself.
enum class fixup_reads : uint8_t {
  symbols,             // the symbols, their sections and their library symbols
  symbols_and_fields,  // and the fragment and the bytes of the field
};

// Visits the fixups of `count` lists in turn, `list_at(index)` being the list at an index; `visit`
// gets the index with each fixup. What the fixups lead to lies scattered over memory, so the walk
// asks for it some steps before it gets there, across the ends of the lists, which are often
// short: for the records that a fixup names at twice the distance, and for those that these lead
// to, which only come with them, at the distance. So the reads of many fixups overlap.
template <class ListAt, class Visit>
void for_each_fixup_of(size_t count, ListAt list_at, fixup_reads reads, Visit visit) {
  struct position {
    size_t list;
    fixup* fix;
  };
  const auto first_from = [&](size_t list) {
    for (; list < count; ++list) {
      if (fixup* first = list_at(list).first)
        return position{list, first};
    }
    return position{count, nullptr};
  };
  const auto step = [&](position at) {
    return at.fix->next ? position{at.list, at.fix->next} : first_from(at.list + 1);
  };
  const auto steps_on = [&](position at, size_t steps) {
    for (; at.fix && steps > 0; --steps)
      at = step(at);
    return at;
  };

  const bool fields = reads == fixup_reads::symbols_and_fields;
  position nearer = steps_on(first_from(0), prefetch_distance);
  position further = steps_on(nearer, prefetch_distance);
  for (position at = first_from(0); at.fix; at = step(at)) {
    if (const fixup* ahead = further.fix) {
      for (const asm_symbol* symbol : {ahead->add_symbol, ahead->sub_symbol}) {
        if (symbol)
          prefetch(*symbol);
      }
      if (fields)
        prefetch(*ahead->fragment);
      further = step(further);
    }
    if (const fixup* ahead = nearer.fix) {
      if (const asm_symbol* symbol = ahead->add_symbol) {
        prefetch(symbol->section->flags);
        if (symbol->lib_symbol)
          prefetch(*symbol->lib_symbol);
      }
      if (fields)
        prefetch(*ahead->field());
      nearer = step(nearer);
    }
    visit(at.list, *at.fix);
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
