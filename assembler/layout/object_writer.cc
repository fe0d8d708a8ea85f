#include "assembler/layout/object_writer.h"

#include <span>
#include <utility>

#include "assembler/layout/fixup_resolution.h"
#include "assembler/layout/output_symbols.h"
#include "assembler/layout/relaxation.h"
#include "assembler/layout/relocation_writer.h"
#include "assembler/layout/section_contents.h"

namespace marlkit::qs {
namespace {

template <typename Action>
void for_each_section(const write_out& job, std::span<section_info* const> infos, Action act) {
  for (section_info* whole : infos)
    act(job, *whole);
}

const char* plural(unsigned count) {
  return count == 1 ? "" : "s";
}

void report_earlier_messages(const write_out& job) {
  const unsigned errors = job.diag.had_errors();
  const unsigned warnings = job.diag.had_warnings();
  if (job.settings.flag_always_generate_output) {
    if (errors != 0 || warnings != 0) {
      job.diag.warn("%d error%s, %d warning%s, generating bad object file", errors, plural(errors),
                    warnings, plural(warnings));
    }
  } else if (errors != 0) {
    job.diag.fatal("%d error%s, %d warning%s, no object file generated", errors, plural(errors),
                   warnings, plural(warnings));
  }
}

// The labels, fixups and alignment of the data go along with its fragments.
void merge_data_into_text(const write_out& job) {
  section_info& text = job.sections.info(*job.sections.here.text_section);
  section_info& data = job.sections.info(*job.sections.here.data_section);
  text.chains.rbegin()->second.last->next = std::exchange(data.first_frag, nullptr);
  text.fixups.splice(data.fixups);
  job.symbols.move_labels(*data.section, *text.section);
  record_alignment(*text.section, get_recorded_alignment(*data.section));
}

void resolve_symbols(symbol_table& symbols) {
  for (asm_symbol* symbol = symbols.first(); symbol; symbol = symbol->next)
    symbols.resolve_symbol_value(*symbol);
}

void lay_out(const write_out& job, std::span<section_info* const> sections) {
  arena runs;
  relax_sections(job, sections, runs);
  job.symbols.finalize_syms = true;
  for (section_info* whole : sections)
    size_seg(job, *whole);
}

// Once the relocations are made, the fixups are done with. Writing the file takes more memory, and
// memory that has been used before costs less than fresh.
void release_fixups(const write_out& job, std::span<section_info* const> sections) {
  for (section_info* whole : sections)
    whole->fixups = {};
  job.fixups.release();
}

// So are the symbols, which the relocations name through the library's symbols now, unless the
// listing is going to show them.
void release_symbols(const write_out& job) {
  if (job.settings.listing == 0)
    job.symbols.release_records();
}

}  // namespace

void write_object_file(const write_out& job) {
  report_earlier_messages(job);
  job.sections.join_subsections();
  if (job.settings.flag_readonly_data_in_text)
    merge_data_into_text(job);
  const std::span<section_info* const> sections = job.sections.finished_sections();
  lay_out(job, sections);
  resolve_symbols(job.symbols);
  relocation_writer relocations(job);
  relocations.resolve_explicit_relocs();

  job.format_hooks.frob_file_before_adjust();
  adjust_reloc_syms(job, sections);
  fix_segments(job, sections);
  symbol_vector table = finish_symbols(job);
  if (job.diag.had_errors())
    return;

  set_symtab(job, std::move(table));
  job.format_hooks.frob_file();
  relocations.write_relocs(sections);
  release_fixups(job, sections);
  release_symbols(job);
  for_each_section(job, sections, write_contents);
}

}  // namespace marlkit::qs
