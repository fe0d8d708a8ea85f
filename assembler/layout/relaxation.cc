#include "assembler/layout/relaxation.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "assembler/expr/arithmetic.h"
#include "support/read_ahead.h"

namespace marlkit::qs {
namespace {

// Each fragment, or each section, may have to wait a round for the one before it. These are the
// further rounds after which a layout counts as diverging.
constexpr size_t spare_passes = 10000;
constexpr size_t spare_cycles = 1000;

// A backward .org or a negative .space may only be due to sections that are not laid out yet.
constexpr unsigned lenient_cycles = 2;

// Fills, up to and including a fragment with a variable tail or the last one of the section.
struct frag_run {
  uint64_t address = 0;
  uint64_t last_address = 0;  // of `last`, at the end of the previous cycle
  frag* last = nullptr;
};

uint64_t relax_align(uint64_t address, unsigned power) {
  return align_to_power(address, power) - address;
}

// For an alignment fragment that begins at `address`.
uint64_t padding_at(const frag& alignment, uint64_t address) {
  const uint64_t padding = relax_align(address + alignment.fix_size, alignment.alignment_power());
  return alignment.max_padding() != 0 && padding > alignment.max_padding() ? 0 : padding;
}

[[noreturn]] void give_up(diagnostics& diag, const section_record& section) {
  diag.fatal(
      "Infinite loop encountered whilst attempting to compute the addresses of symbols in section %s",
      section.name);
}

// Notices a LEB128 number and the alignment behind it trading a byte back and forth.
class oscillation_detector {
 public:
  bool is_oscillating() const { return alignment_is_due() && balanced_passes_ >= 2; }

  void note_growth(frag_kind kind, int64_t stretch) {
    if (kind == FRAG_LEB128 || (kind == FRAG_ALIGN && alignment_is_due() && stretch == 0))
      ++trades_;
    else
      *this = {};
  }

  void note_end_of_pass(int64_t stretch) {
    if (stretch == 0 && trades_ != 0 && !alignment_is_due())
      ++balanced_passes_;
    else
      *this = {};
  }

 private:
  bool alignment_is_due() const { return trades_ % 2 == 1; }

  unsigned trades_ = 0;
  unsigned balanced_passes_ = 0;
};

// Relaxes one section.
class section_relaxer {
 public:
  section_relaxer(const write_out& job, section_info& whole, arena& runs)
      : job_(job), whole_(whole), run_storage_(runs) {}

  const section_info& whole() const { return whole_; }
  const section_record& section() const { return *whole_.section; }

  // Returns whether another cycle over all sections is needed.
  bool relax_segment(unsigned cycle);
  // Whether relax_segment would find work in this cycle.
  bool is_due(unsigned cycle) const { return cycle == 0 || !sized_by_itself_; }

 private:
  void find_runs();
  auto reading_ahead() const;
  bool is_sized_by_own_section(const frag& last) const;
  void estimate();
  uint64_t estimate_tail(frag& fragment);
  bool run_pass();
  int64_t growth_of(size_t index);
  int64_t alignment_growth(size_t index);
  int64_t org_growth(const frag& fragment);
  int64_t space_growth(frag& fragment);
  int64_t leb128_growth(frag& fragment);
  uint64_t insert_extra_padding(size_t index);
  uint64_t present_padding(const frag& fragment) const;
  int64_t org_shortfall(const frag& fragment) const;
  bool may_retry();
  void report_negative_paddings();
  bool record_addresses();

  const write_out& job_;
  section_info& whole_;
  arena& run_storage_;
  std::span<frag_run> runs_;

  unsigned cycle_ = 0;
  bool sized_by_itself_ = false;
  bool wants_another_cycle_ = false;
  int64_t stretch_ = 0;  // how much the runs visited so far have grown in this pass
  oscillation_detector oscillation_;
};

bool section_relaxer::relax_segment(unsigned cycle) {
  job_.sections.subseg_change(*whole_.section, 0);
  // A further cycle would find such a section just as the last one left it.
  if (!is_due(cycle))
    return false;
  cycle_ = cycle;
  wants_another_cycle_ = false;
  oscillation_ = {};
  if (runs_.empty())
    find_runs();

  estimate();
  for (size_t passes = 1; run_pass(); ++passes) {
    if (passes == runs_.size() + spare_passes)
      give_up(job_.diag, section());
  }
  if (cycle >= lenient_cycles)
    report_negative_paddings();
  return record_addresses() || wants_another_cycle_;
}

// In a long section, what sizing a run's last fragment reads is read ahead of a walk over the runs,
// in stages that each read what the stage before asked for: the fragment, which lies apart from the
// last one, the more so with a listing; its maker's record of it; the symbols that this names; and
// their fragments, from which their values count, and their library symbols.
auto section_relaxer::reading_ahead() const {
  const frag_relaxer& instructions = job_.relaxers.instructions;
  const auto instruction = [](const frag_run& run) {
    return run.last->kind == FRAG_MACHINE_DEPENDENT ? run.last : nullptr;
  };
  return read_ahead(
      runs_, [](const frag_run& run) { ask_for(*run.last); },
      [=](const frag_run& run) {
        if (const frag* fragment = instruction(run))
          ask_for(fragment->any_relax_data());
      },
      [=, &instructions](const frag_run& run) {
        if (const frag* fragment = instruction(run)) {
          for (const asm_symbol* symbol : instructions.symbols_read(*fragment))
            ask_for(symbol);
        }
      },
      [=, &instructions](const frag_run& run) {
        if (const frag* fragment = instruction(run)) {
          for (const asm_symbol* symbol : instructions.symbols_read(*fragment)) {
            if (symbol) {
              ask_for(symbol->fragment);
              ask_for(symbol->lib_symbol);
            }
          }
        }
      });
}

// The runs outlive the relaxation, because the fragments take their addresses from them. Once they
// are marked, a walk over them finds whether the section is sized by itself.
void section_relaxer::find_runs() {
  const auto ends_run = [](const frag& fragment) {
    return fragment.kind != FRAG_FILL || !fragment.next;
  };
  size_t count = 0;
  for (const frag* fragment = whole_.first_frag; fragment; fragment = fragment->next)
    count += ends_run(*fragment);
  runs_ = run_storage_.make_array<frag_run>(count);

  auto run = runs_.begin();
  uint64_t offset = 0;
  for (frag* fragment = whole_.first_frag; fragment; fragment = fragment->next) {
    fragment->run_address = &run->address;
    fragment->run_offset = offset;
    if (ends_run(*fragment)) {
      (run++)->last = fragment;
      offset = 0;
    } else {
      offset += fragment->fill_size();
    }
  }

  sized_by_itself_ = true;
  for (const frag_run& each : reading_ahead()) {
    if (!is_sized_by_own_section(*each.last)) {
      sized_by_itself_ = false;
      break;
    }
  }
}

// Whether the size of a run's last fragment depends on no other section, whose layout may yet
// change. The estimate of padding by whole patterns only matches the passes for a pattern of one
// byte.
bool section_relaxer::is_sized_by_own_section(const frag& last) const {
  if (last.kind == FRAG_FILL || (last.is_alignment() && last.var_size == 1))
    return true;
  return last.kind == FRAG_MACHINE_DEPENDENT &&
         job_.relaxers.instructions.sized_by_own_section(last, *whole_.section);
}

void section_relaxer::estimate() {
  uint64_t address = 0;
  for (frag_run& run : runs_) {
    run.address = address;
    address += run.last->run_offset + run.last->fix_size + estimate_tail(*run.last);
  }
}

uint64_t section_relaxer::estimate_tail(frag& fragment) {
  if (fragment.is_alignment()) {
    const uint64_t padding = padding_at(fragment, fragment.address());
    return whole_patterns(fragment, padding, job_.diag) * fragment.var_size;
  }
  switch (fragment.kind) {
    case FRAG_FILL: return fragment.fill_size() - fragment.fix_size;
    case FRAG_ORG:
    case FRAG_SPACE: return 0;
    case FRAG_LEB128: fragment.set_leb128_size(1); return 1;
    default:
      return static_cast<uint64_t>(
          relaxer_for(job_, fragment.kind).estimate_size_before_relax(fragment));
  }
}

// Returns whether any fragment changed its size.
bool section_relaxer::run_pass() {
  bool stretched = false;
  stretch_ = 0;
  for (frag_run& run : reading_ahead()) {
    run.address += static_cast<uint64_t>(stretch_);
    if (const int64_t growth = growth_of(static_cast<size_t>(&run - runs_.data())); growth != 0) {
      stretch_ = wrapping_add(stretch_, growth);
      stretched = true;
      oscillation_.note_growth(run.last->kind, stretch_);
    }
  }
  oscillation_.note_end_of_pass(stretch_);
  return stretched;
}

// The run has moved already; those behind it have not.
int64_t section_relaxer::growth_of(size_t index) {
  frag& fragment = *runs_[index].last;
  if (fragment.is_alignment())
    return alignment_growth(index);
  switch (fragment.kind) {
    case FRAG_FILL: return 0;
    case FRAG_ORG: return org_growth(fragment);
    case FRAG_SPACE: return space_growth(fragment);
    case FRAG_LEB128: return leb128_growth(fragment);
    default:
      return relaxer_for(job_, fragment.kind).relax_frag(fragment, *whole_.section, stretch_);
  }
}

int64_t section_relaxer::alignment_growth(size_t index) {
  const frag& fragment = *runs_[index].last;
  const uint64_t address = fragment.address();
  const uint64_t before = padding_at(fragment, address - static_cast<uint64_t>(stretch_));
  uint64_t after = padding_at(fragment, address);
  if (after < before && oscillation_.is_oscillating())
    after += insert_extra_padding(index);
  return static_cast<int64_t>(after - before);
}

// A whole unit of alignment more lets the LEB128 number keep its longer form. Returns its size.
uint64_t section_relaxer::insert_extra_padding(size_t index) {
  frag& alignment = *runs_[index].last;
  frag_run& next_run = runs_[index + 1];
  const uint64_t size = uint64_t{1} << alignment.alignment_power();
  for (frag* moved = alignment.next; moved != next_run.last->next; moved = moved->next)
    moved->run_offset += size;
  next_run.address -= size;

  frag& extra = *job_.sections.notes.make<frag>(alignment);
  extra.kind = FRAG_FILL;
  extra.bytes = alignment.tail();
  extra.fix_size = 0;
  if (size % extra.var_size != 0)
    extra.var_size = 1;
  extra.set_repeat_count(static_cast<int64_t>(size / extra.var_size));
  extra.run_address = &next_run.address;
  extra.run_offset = 0;
  alignment.next = &extra;
  return size;
}

uint64_t section_relaxer::present_padding(const frag& fragment) const {
  const uint64_t end = fragment.next->address() + static_cast<uint64_t>(stretch_);
  return end - (fragment.address() + fragment.fix_size);
}

// How far the padding ends in front of the address that the .org asks for.
int64_t section_relaxer::org_shortfall(const frag& fragment) const {
  uint64_t target = static_cast<uint64_t>(fragment.org_offset());
  if (asm_symbol* base = fragment.org_base())
    target += job_.symbols.get_value(*base);
  return wrapping_subtract(static_cast<int64_t>(target - fragment.next->address()), stretch_);
}

// Code in front may grow after the padding has been made; the padding then has to give way.
int64_t section_relaxer::org_growth(const frag& fragment) {
  const int64_t growth = org_shortfall(fragment);
  if (growth >= 0)
    return growth;
  if (may_retry())
    return 0;
  return std::max(growth, wrapping_negate(static_cast<int64_t>(present_padding(fragment))));
}

int64_t section_relaxer::space_growth(frag& fragment) {
  asm_symbol* symbol = fragment.space_amount();
  if (!symbol)
    return 0;
  const uint64_t amount = job_.symbols.get_value(*symbol);
  if (!symbol->is_absolute()) {
    job_.diag.bad_where(fragment.place, ".space specifies non-absolute value");
    fragment.set_space_amount(nullptr);
    return 0;
  }
  if (static_cast<int64_t>(amount) < 0 && may_retry())
    return 0;
  const int64_t size = std::max<int64_t>(static_cast<int64_t>(amount), 0);
  return wrapping_subtract(size, static_cast<int64_t>(present_padding(fragment)));
}

int64_t section_relaxer::leb128_growth(frag& fragment) {
  const uint64_t value = job_.symbols.resolve_symbol_value(*fragment.leb128_value());
  const auto size = static_cast<int64_t>(sizeof_leb128(value, leb128_kind_of(fragment)));
  const int64_t old_size = fragment.leb128_size();
  fragment.set_leb128_size(size);
  return size - old_size;
}

bool section_relaxer::may_retry() {
  const bool lenient = cycle_ < lenient_cycles;
  wants_another_cycle_ |= lenient;
  return lenient;
}

// Only a layout that has settled can tell: the early passes see addresses that are out of date.
void section_relaxer::report_negative_paddings() {
  for (const frag_run& run : runs_) {
    frag& fragment = *run.last;
    if (fragment.kind == FRAG_ORG && org_shortfall(fragment) < 0) {
      job_.diag.bad_where(fragment.place, "attempt to move .org backwards");
      frag_wane(fragment);
    } else if (fragment.kind == FRAG_SPACE && fragment.space_amount() &&
               static_cast<int64_t>(job_.symbols.get_value(*fragment.space_amount())) < 0) {
      job_.diag.warn_where(fragment.place, ".space or .fill with negative value, ignored");
      fragment.set_space_amount(nullptr);
    }
  }
}

// Returns whether anything has moved since the last cycle.
bool section_relaxer::record_addresses() {
  bool moved = false;
  for (frag_run& run : runs_) {
    const uint64_t address = run.last->address();
    moved |= std::exchange(run.last_address, address) != address;
  }
  return moved;
}

}  // namespace

void relax_sections(const write_out& job, std::span<section_info* const> sections, arena& runs) {
  std::vector<section_relaxer> relaxers;
  relaxers.reserve(sections.size());
  for (section_info* whole : sections) {
    if (whole->first_frag)
      relaxers.emplace_back(job, *whole, runs);
  }

  for (unsigned cycle = 0;; ++cycle) {
    const section_record* unsettled = nullptr;
    for (section_relaxer& relaxer : relaxers) {
      if (relaxer.relax_segment(cycle) && !unsettled)
        unsettled = &relaxer.section();
    }
    if (!unsettled)
      return;
    if (cycle == relaxers.size() + spare_cycles)
      give_up(job.diag, *unsettled);
  }
}

frag_relaxer& relaxer_for(const write_out& job, frag_kind kind) {
  switch (kind) {
    case FRAG_MACHINE_DEPENDENT: return job.relaxers.instructions;
    case FRAG_CFA: return job.relaxers.call_frame_advances;
    case FRAG_DWARF2DBG: return job.relaxers.line_advances;
    default: job.diag.bad_case(kind);
  }
}

uint64_t whole_patterns(const frag& fragment, uint64_t padding, diagnostics& diag) {
  if (padding % fragment.var_size != 0) {
    diag.bad_where(fragment.place, "alignment padding (%lu bytes) not a multiple of %ld", padding,
                   fragment.var_size);
  }
  return padding / fragment.var_size;
}

}  // namespace marlkit::qs
