// Sections and subsections: entering them, their symbols, and closing them for the write-out.
#include "assembler/layout/section_table.h"

#include <algorithm>
#include <bit>

#include "support/format.h"

namespace marlkit::qs {

section_table::section_table(object_file& output, current_location& location, symbol_table& symbols,
                             const options& settings, diagnostics& diag)
    : here(location), output_(output), symbols_(symbols), options_(settings), diag_(diag) {
  subseg_set(absolute_section(), 0);
}

section_record& section_table::subseg_new(std::string_view name, int32_t subsection) {
  const bool is_current = here.now_seg->name == name;
  return enter_made_section(is_current ? here.now_seg : oxl_make_section_old_way(output_, name),
                            subsection);
}

section_record& section_table::subseg_force_new(std::string_view name, int32_t subsection) {
  return enter_made_section(oxl_make_section_anyway(output_, name), subsection);
}

section_record& section_table::enter_made_section(section_record* section, int32_t subsection) {
  diag_.assert_that(section != nullptr);
  subseg_set(*section, subsection);
  return *section;
}

void section_table::subseg_set(section_record& section, int32_t subsection) {
  here.mri_common_symbol = nullptr;
  subseg_change(section, subsection);
  chain_ = &chain(info(section), subsection);
  if (!chain_->first) {
    chain_->first = chain_->last = &frag_alloc();
    start_run(*chain_->first);
  }
  here.frag_now = chain_->last;
}

frag_chain& section_table::chain(section_info& whole, int32_t subsection) {
  auto& chains = whole.chains;
  auto place = std::ranges::lower_bound(chains, subsection, {}, &numbered_chain::first);
  if (place == chains.end() || place->first != subsection)
    place = chains.emplace(place, subsection, frag_chain{});
  return place->second;
}

void section_table::subseg_change(section_record& section, int32_t subsection) {
  here.now_seg = &section;
  here.now_subseg = subsection;
}

section_info* section_table::find_info(const section_record& section) {
  if (!section.is_pseudo())
    return static_cast<section_info*>(section.user_data);
  return pseudo_infos_[section.id];
}

section_info& section_table::info(section_record& section) {
  if (section_info* known = find_info(section))
    return *known;
  section_info& made = infos_.emplace_back();
  made.section = &section;
  if (section.is_pseudo()) {
    pseudo_infos_[section.id] = &made;
  } else {
    section.user_data = &made;
    section.output_section = &section;
  }
  return made;
}

asm_symbol& section_table::section_symbol(section_record& section) {
  asm_symbol*& remembered = info(section).symbol;
  if (!remembered)
    remembered = &make_section_symbol(section);
  return *remembered;
}

// A symbol of the section's name becomes the section's symbol, unless it stands for something
// else. An ordinary section has a library symbol already, which a new symbol takes over; the
// pseudo-sections are shared by all files, so theirs get library symbols of their own.
asm_symbol& section_table::make_section_symbol(section_record& section) {
  frag& origin = symbols_.zero_address_frag;
  asm_symbol* symbol = symbols_.frozen ? nullptr : symbols_.find(section.name);
  if (symbol && symbol->is_defined() && symbol->section != &section)
    symbol = nullptr;
  if (!symbol && !section.is_pseudo()) {
    asm_symbol& made = symbols_.adopt(oxl_section_symbol(section), origin);
    if (!symbols_.frozen)
      symbols_.append(made);
    return made;
  }

  if (!symbol) {
    symbol = symbols_.frozen ? &symbols_.create(section.name, section, 0, origin)
                             : &symbols_.new_symbol(section.name, section, 0, origin);
  } else if (!symbol->is_defined()) {
    symbol->set_segment(section);
    symbol->set_frag(origin);
  }

  symbol->clear_external();
  if (section.is_pseudo())
    symbols_.get_oxlsym(*symbol).flags |= SYMBOL_SECTION;
  else
    symbols_.set_oxlsym(*symbol, oxl_section_symbol(section));
  return *symbol;
}

bool section_table::seg_not_empty_p(const section_record& section) {
  const section_info* known = find_info(section);
  if (!known)
    return false;
  for (const auto& [number, chain] : known->chains) {
    for (const frag* fragment = chain.first; fragment; fragment = fragment->next) {
      if (fragment->fix_size != 0)
        return true;
    }
  }
  return false;
}

// The section ends on its own alignment, and each subsection of a mergeable one on an entity.
unsigned section_table::final_alignment(const section_info& whole, int32_t subsection) const {
  if (diag_.had_errors())
    return 0;
  const section_record& section = *whole.section;
  const bool is_last = subsection == whole.chains.rbegin()->first;
  const unsigned power = is_last ? get_recorded_alignment(section) : 0;
  if (!section.has(MERGE) || section.entsize == 0)
    return power;
  return std::max(power, static_cast<unsigned>(std::countr_zero(section.entsize)));
}

void section_table::subsegs_finish() {
  for (section_record& section : output_.sections) {
    section_info* known = find_info(section);
    if (!known)
      continue;
    finished_.push_back(known);
    for (const auto& [number, chain] : known->chains) {
      subseg_set(section, number);
      // The write-out pads an aligned section to its alignment behind this fragment. A section
      // without alignment, which most of the many sections of a big file are, needs none.
      const unsigned power = final_alignment(*known, number);
      if (power != 0 || get_recorded_alignment(section) != 0) {
        if (subseg_text_p(section))
          frag_align_code(power, 0);
        else
          frag_align(power, 0, 0);
      }
      frag_wane(*here.frag_now);
    }
  }
}

void section_table::join_subsections() {
  for (section_info& whole : infos_) {
    frag** link = &whole.first_frag;
    for (auto& [number, chain] : whole.chains) {
      *link = chain.first;
      link = &chain.last->next;
      whole.fixups.splice(chain.fixups);
    }
  }
  frags_chained_ = true;
}

void section_table::print_statistics(FILE* stream) {
  put_to(stream, "frag chains:\n");
  for (const section_info& whole : infos_) {
    if (whole.section->name.starts_with('*'))
      continue;
    for (const auto& [number, chain] : whole.chains) {
      size_t count = 1;
      for (const frag* fragment = chain.first; fragment != chain.last; fragment = fragment->next)
        ++count;
      print_to(stream, "\n\t%#lx %-10s\t%10d frags\n", reinterpret_cast<uintptr_t>(&chain),
               whole.section->name, count);
    }
  }
}

void record_alignment(section_record& section, unsigned power) {
  if (!section.is_pseudo())
    section.alignment_power = std::max(section.alignment_power, power);
}

unsigned get_recorded_alignment(const section_record& section) {
  return section.is_absolute() ? 0 : section.alignment_power;
}

}  // namespace marlkit::qs
