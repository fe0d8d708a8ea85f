// A fixup records that some bytes of a fragment depend on a value not known yet. At write-out it
// is either applied to the bytes or handed to the linker as relocations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "assembler/expr/asm_symbol.h"
#include "assembler/expr/frag.h"
#include "assembler/source_tracker.h"
#include "objfile/core/relocation.h"
#include "support/read_ahead.h"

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

// A fixup and the index of its list, in a walk over the fixups of several lists.
struct listed_fixup {
  size_t list;
  fixup& fix;
};

// What settling a fixup, or making its relocations, reads beyond the fixup itself lies scattered
// over memory. So a walk over the fixups of several lists reads ahead (see read_ahead), across the
// ends of the lists, which are often short: first the records that the fixups name, then those
// that these lead to.
inline void ask_for_named_records(const listed_fixup& listed) {
  ask_for(listed.fix.add_symbol);
  ask_for(listed.fix.sub_symbol);
  ask_for(*listed.fix.fragment);
}

inline void ask_for_linked_records(const listed_fixup& listed) {
  if (const asm_symbol* symbol = listed.fix.add_symbol) {
    ask_for(symbol->section->flags);
    ask_for(symbol->lib_symbol);
  }
  ask_for(*listed.fix.field());
}

// The fixups of several lists in turn, as one range of listed fixups; `list_at(index)` gives the
// list at an index.
template <class ListAt>
class fixups_of_lists {
 public:
  fixups_of_lists(size_t count, ListAt list_at) : count_(count), list_at_(std::move(list_at)) {}

  class iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = listed_fixup;

    iterator() = default;
    listed_fixup operator*() const { return {list_, *fix_}; }
    iterator& operator++() {
      if (fix_->next)
        fix_ = fix_->next;
      else
        find_from(list_ + 1);
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& other) const { return fix_ == other.fix_; }

   private:
    friend fixups_of_lists;

    explicit iterator(const fixups_of_lists* lists) : lists_(lists) {}
    void find_from(size_t list) {
      for (list_ = list; list_ < lists_->count_; ++list_) {
        if ((fix_ = lists_->list_at_(list_).first))
          return;
      }
      fix_ = nullptr;
    }

    const fixups_of_lists* lists_ = nullptr;
    size_t list_ = 0;
    fixup* fix_ = nullptr;
  };

  iterator begin() const {
    iterator first(this);
    first.find_from(0);
    return first;
  }
  iterator end() const { return iterator(this); }

 private:
  size_t count_;
  ListAt list_at_;
};

// A relocation that the source asked for with .reloc.
struct reloc_list_entry {
  asm_symbol* offset_symbol = nullptr;
  const reloc_kind* kind = nullptr;
  asm_symbol* symbol = nullptr;  // may be null
  int64_t addend = 0;
  source_place place;
};

}  // namespace marlkit::qs
