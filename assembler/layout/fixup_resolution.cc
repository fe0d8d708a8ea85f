/*
 * Settles the fixups of the given sections in two passes. adjust_reloc_syms() resolves the symbols
 * that fixups name and replaces equates and aliases by what they stand for; fix_segments() then
 * computes values, lets the target apply them, and keeps for relocation what is not done. It has
 * to run second, since it marks the symbols that relocations will name. Both passes walk the lists
 * section by section and hold one helper object, made anew when the section changes.
 */
#include "assembler/layout/fixup_resolution.h"

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assembler/expr/arithmetic.h"
#include "support/read_ahead.h"
#include "support/reversed.h"

namespace marlkit::qs {
namespace {

bool stands_for_another(const asm_symbol& symbol) {
  return symbol.is_equated_reloc() || symbol.weakrefr;
}

void redirect(fixup& fix, const expression& target) {
  fix.add_symbol = target.add_symbol;
  fix.offset = wrapping_add(fix.offset, target.add_number);
}

// The target is subtracted as a whole, so its number is too: with foo = bar + 4, x - foo becomes x
// - bar - 4.
void redirect_subtrahend(fixup& fix, const expression& target) {
  fix.sub_symbol = target.add_symbol;
  fix.offset = wrapping_subtract(fix.offset, target.add_number);
}

// Finds the symbol and offset at the end of a chain of equates, walking each link only once.
class equate_follower {
 public:
  expression destination(asm_symbol& start) {
    // A link is entered as its own destination, so that a loop ends where it began.
    std::vector<asm_symbol*> links;
    asm_symbol* symbol = &start;
    while (stands_for_another(*symbol) &&
           known_.try_emplace(symbol, expression::symbol(*symbol)).second) {
      links.push_back(symbol);
      symbol = symbol->value.add_symbol;
    }

    expression end = stands_for_another(*symbol) ? known_[symbol] : expression::symbol(*symbol);
    // With a = b + 4 and b = c + 8, the walk back from c stores c + 8 for b and c + 12 for a, so a
    // later fixup that names b finds its answer at once.
    for (const asm_symbol* link : reversed(links)) {
      end.add_number = wrapping_add(end.add_number, link->value.add_number);
      known_[link] = end;
    }
    return end;
  }

 private:
  std::unordered_map<const asm_symbol*, expression> known_;
};

class fixup_resolver {
 public:
  fixup_resolver(const write_out& job, section_record& section)
      : job_(job),
        section_(section),
        substitute_(job.sections.section_symbol(absolute_section())) {}

  // The linker is going to move things, so no value can be relied on.
  void leave_to_linker(fixup& fix) {
    if (fix.done)
      return;
    // A subtrahend that the target rejects is reported, yet the fixup is kept all the same.
    if (fix.sub_symbol && !fix.sub_symbol->is_absolute() && !job_.target.validate_fix_sub(fix))
      report_unresolved_difference(fix);
    keep_for_relocation(fix);
  }

  void resolve(fixup& fix) {
    // Noted now because fold_added_symbol() clears pcrel once it has settled a distance.
    const bool was_pcrel = fix.pcrel;
    // The subtrahend goes first, since folding it can use up add_symbol and leave a plain offset.
    if (fix.sub_symbol)
      fold_subtracted_symbol(fix);
    int64_t value = fix.add_symbol ? fold_added_symbol(fix) : fix.offset;
    if (fix.pcrel) {
      value = relative_to_field(fix, value);
      if (!fix.done && !fix.add_symbol)
        fix.add_symbol = &substitute_;
    }

    if (!fix.done)
      job_.target.md_apply_fix(fix, value);
    // Tested again because the target may have marked the fixup done while applying it.
    if (!fix.done)
      keep_for_relocation(fix);

    // A distance has a sign, and means nothing until both of its ends are known.
    if (was_pcrel) {
      fix.signed_overflow = true;
      fix.no_overflow = !fix.done;
    }
    check_overflow(fix, value);
  }

 private:
  int64_t value_of(asm_symbol& symbol) const {
    return static_cast<int64_t>(job_.symbols.get_value(symbol));
  }

  int64_t relative_to_field(const fixup& fix, int64_t address) const {
    const uint64_t base = job_.target.md_pcrel_from_section(fix, section_);
    return wrapping_subtract(address, static_cast<int64_t>(base));
  }

  void fold_subtracted_symbol(fixup& fix) {
    asm_symbol& subtrahend = *fix.sub_symbol;
    job_.symbols.resolve_symbol_value(subtrahend);
    // Within one section the distance between two symbols is known. With values 0x30 and 0x10 and
    // offset 4, the offset becomes 0x24 and both symbols go.
    const bool same_section = fix.add_symbol && fix.add_symbol->section == subtrahend.section &&
                              job_.symbols.is_ordinary(*subtrahend.section) &&
                              !subtrahend.is_common();
    if (!same_section && !subtrahend.is_absolute()) {
      if (!job_.target.validate_fix_sub(fix))
        report_unresolved_difference(fix);
      return;
    }

    if (same_section) {
      fix.offset = wrapping_add(fix.offset, value_of(*fix.add_symbol));
      fix.add_symbol = nullptr;
    }
    fix.offset = wrapping_subtract(fix.offset, value_of(subtrahend));
    fix.sub_symbol = nullptr;
  }

  // Returns the value for the field. The symbol stays on the fixup if the linker needs it.
  int64_t fold_added_symbol(fixup& fix) {
    asm_symbol& symbol = *fix.add_symbol;
    if (symbol.force_reloc())
      return fix.offset;
    int64_t value = wrapping_add(fix.offset, value_of(symbol));
    const bool is_local_distance = fix.pcrel && symbol.section == &section_;
    // Here fix.offset stays without the symbol's value, because the symbol is still on the fixup
    // and would otherwise be counted twice.
    if (generic_force_reloc(fix) || !(is_local_distance || symbol.is_absolute()))
      return value;

    // The fixup keeps the address and the caller gets the distance. Clearing pcrel stops resolve()
    // from subtracting the base a second time.
    fix.offset = value;
    if (is_local_distance) {
      value = relative_to_field(fix, value);
      fix.pcrel = false;
    }
    fix.add_symbol = nullptr;
    return value;
  }

  void keep_for_relocation(fixup& fix) {
    // A kept fixup thus always names a symbol.
    if (!fix.add_symbol)
      fix.add_symbol = &substitute_;
    job_.symbols.mark_used_in_reloc(*fix.add_symbol);
    if (fix.sub_symbol)
      job_.symbols.mark_used_in_reloc(*fix.sub_symbol);
  }

  void report_unresolved_difference(const fixup& fix) {
    const asm_symbol* minuend = fix.add_symbol;
    job_.diag.bad_where(fix.place, "can't resolve `%s' {%s section} - `%s' {%s section}",
                        minuend ? minuend->name : "0",
                        (minuend ? *minuend->section : absolute_section()).name,
                        fix.sub_symbol->name, fix.sub_symbol->section->name);
  }

  // The bits above the field must be all zeros or all ones.
  void check_overflow(const fixup& fix, int64_t value) {
    // Eight bytes hold any value. A one-byte field accepts -256 to 255, but only -128 to 127 when
    // the number is signed.
    if (fix.no_overflow || fix.size == 0 || fix.size >= sizeof(value))
      return;
    if (fits_signed(value, 8u * fix.size + (fix.signed_overflow ? 0 : 1)))
      return;
    job_.diag.bad_where(fix.place, "value of %s too large for field of %d bytes at %s",
                        std::to_string(value), fix.size, std::to_string(fix.address()));
  }

  const write_out& job_;
  section_record& section_;
  asm_symbol& substitute_;  // for relocations that have no symbol
};

}  // namespace

void adjust_reloc_syms(const write_out& job, std::span<section_info* const> sections) {
  std::optional<equate_follower> equates;  // for one section at a time
  const section_info* equates_of = nullptr;
  const auto fixups = fixups_of(sections);
  for (const auto [index, fix] :
       read_ahead(fixups, ask_for_named_records, ask_for_linked_records)) {
    // The first fixup of a section replaces the follower; exchange() hands back the previous
    // section for the comparison.
    if (std::exchange(equates_of, sections[index]) != sections[index])
      equates.emplace();
    if (fix.done)
      continue;
    for (asm_symbol* symbol : {fix.add_symbol, fix.sub_symbol}) {
      if (symbol && !symbol->resolved)
        job.symbols.resolve_symbol_value(*symbol);
    }
    // An equate or alias is not written, so a relocation can only name what it stands for.
    if (fix.sub_symbol && stands_for_another(*fix.sub_symbol))
      redirect_subtrahend(fix, equates->destination(*fix.sub_symbol));
    if (!fix.add_symbol)
      continue;
    if (stands_for_another(*fix.add_symbol))
      redirect(fix, equates->destination(*fix.add_symbol));
    if (fix.add_symbol->mri_common && fix.add_symbol->is_equated())
      redirect(fix, fix.add_symbol->value);
  }
}

void fix_segments(const write_out& job, std::span<section_info* const> sections) {
  std::optional<fixup_resolver> resolver;  // for one section at a time
  const section_info* resolver_of = nullptr;
  const auto fixups = fixups_of(sections);
  for (const auto [index, fix] :
       read_ahead(fixups, ask_for_named_records, ask_for_linked_records)) {
    section_info& whole = *sections[index];
    if (std::exchange(resolver_of, &whole) != &whole)
      resolver.emplace(job, *whole.section);
    if (job.settings.linkrelax)
      resolver->leave_to_linker(fix);
    else
      resolver->resolve(fix);
    // Adds to the count the section already has, one for each fixup that still needs a relocation.
    whole.fixups_left += !fix.done;
  }
}

// A true answer makes fold_added_symbol() leave the symbol on the fixup, even when the value is
// known.
bool generic_force_reloc(const fixup& fix) {
  if (fix.code == OXL_RELOC_VTABLE_INHERIT || fix.code == OXL_RELOC_VTABLE_ENTRY)
    return true;
  if (!fix.add_symbol)
    return false;
  return fix.sub_symbol ? fix.add_symbol->force_reloc() : fix.add_symbol->force_reloc_strictly();
}

}  // namespace marlkit::qs
