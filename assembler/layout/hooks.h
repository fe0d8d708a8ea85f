// What the layout needs from the layers above it: the back end, the object format and the
// generators of debugging information.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assembler/expr/asm_symbol.h"
#include "assembler/expr/expression.h"
#include "assembler/expr/frag.h"
#include "assembler/layout/fixup.h"
#include "objfile/core/relocation.h"

namespace marlkit::qs {

// Sizes and writes the tails of one kind of fragment.
class frag_relaxer {
 public:
  // The first guess at how many bytes the fragment has beyond `fix_size`.
  virtual int64_t estimate_size_before_relax(frag& fragment) = 0;
  // Returns the growth. Fragments further on have yet to move by `stretch` in this pass. Unless
  // overridden, the size is estimated again, which suits an estimate that keeps it as the
  // fragment's relaxed size.
  virtual int64_t relax_frag(frag& fragment, section_record& /*section*/, int64_t /*stretch*/) {
    const int64_t old_size = fragment.relaxed_size();
    return estimate_size_before_relax(fragment) - old_size;
  }
  // Writes the final bytes and makes `fix_size` cover them.
  virtual void convert_frag(frag& fragment, section_record& section) = 0;
  // Whether the size depends on nothing but the layout of the fragment's own section.
  virtual bool sized_by_own_section(const frag& /*fragment*/,
                                    const section_record& /*section*/) const {
    return false;
  }
  // The symbols whose values the next sizing of the fragment reads, those of an expression
  // `first - second`; null where it reads none.
  virtual std::array<const asm_symbol*, 2> symbols_read(const frag& /*fragment*/) const {
    return {};
  }

 protected:
  ~frag_relaxer() = default;
};

// The back end's part in fixups, padding and relocations.
class target_hooks {
 public:
  // Makes the fixup for a data value that is not constant.
  virtual void cons_fix_new(frag& fragment, uint64_t where, unsigned size,
                            const expression& value) = 0;

  // Called for each padding fragment once its size is settled.
  virtual void handle_align(frag& fragment) = 0;
  virtual uint64_t md_section_align(const section_record& section, uint64_t size) = 0;

  // The address that a pc-relative field counts from.
  virtual uint64_t md_pcrel_from_section(const fixup& fix, const section_record& section) = 0;
  // Whether the linker can do the subtraction.
  virtual bool validate_fix_sub(const fixup& fix) = 0;
  // Writes what it can of `value` and sets `done` if no relocation is needed.
  virtual void md_apply_fix(fixup& fix, int64_t value) = 0;
  // Appends the relocations that stand for `fix`.
  virtual void tc_gen_reloc(const section_record& section, fixup& fix,
                            std::vector<reloc_record>& relocs) = 0;

 protected:
  ~target_hooks() = default;
};

enum class symbol_fate : uint8_t { keep, drop };

// The object format's part in the write-out, in the order of the calls.
class object_format_hooks {
 public:
  // Values are final; fixups have not been looked at.
  virtual void frob_file_before_adjust() = 0;
  // For each symbol that may be written. It may add symbols to the chain.
  virtual symbol_fate frob_symbol(asm_symbol& symbol) = 0;
  // The symbol table is frozen and the sections are sized. Sections made here get no contents
  // from their fragments.
  virtual void frob_file() = 0;

 protected:
  ~object_format_hooks() = default;
};

// Who deals with the kinds of fragment that the layout does not know itself.
struct frag_relaxers {
  frag_relaxer& instructions;
  frag_relaxer& call_frame_advances;
  frag_relaxer& line_advances;
};

}  // namespace marlkit::qs
