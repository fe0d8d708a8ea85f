/*
 * Builds the parts of the assembler, connects them and takes them through one run. Symbols from
 * the command line and the standard sections exist before any source is read; the sources then
 * fill the shared symbol and section tables, which are finished and written as one object. Errors
 * do not stop the sequence here but collect in the diagnostics, and these decide whether the
 * object is written, whether the output is kept and which exit status is returned.
 */
#include "assembler/driver/assembly.h"

#include <cstdlib>

#include "assembler/config/elf/elf_finisher.h"
#include "assembler/config/rx/rx_relaxer.h"
#include "assembler/debug/dwarf_sections.h"
#include "assembler/debug/line_advance.h"
#include "assembler/layout/object_writer.h"
#include "assembler/listing/listing_printer.h"
#include "objfile/elf/attributes.h"
#include "objfile/elf/file_record.h"
#include "support/program.h"
#include "support/reversed.h"

namespace marlkit::qs {

// Members are built in the order of their declaration in the class, whatever the order here, and
// later ones take references to earlier ones: output_ refers to the object inside output_file_,
// and context_ gathers what the directive classes share. Moving a declaration can therefore break
// this.
assembly::assembly(options& chosen, source_tracker& tracker, diagnostics& diag)
    : options_(chosen),
      diag_(diag),
      dependencies_(chosen),
      cursor_(diag, tracker),
      input_(chosen, diag, tracker, cursor_),
      output_file_(chosen, diag),
      output_(output_file_.object()),
      symbols_(output_, here_, chosen, diag),
      sections_(output_, here_, symbols_, chosen, diag),
      fixups_(sections_, symbols_, diag),
      parser_(cursor_, symbols_, here_, diag),
      target_(output_, symbols_, sections_, fixups_, chosen, diag),
      call_frames_(sections_, symbols_, chosen, diag),
      lines_(cursor_, parser_, symbols_, here_, chosen, diag),
      listing_(chosen, tracker, cursor_, sections_),
      context_{chosen, diag,     tracker,   dependencies_, cursor_, input_,   output_,
               here_,  symbols_, sections_, fixups_,       parser_, listing_, statement_},
      core_(context_, directives_, target_, call_frames_),
      switcher_(output_, sections_, symbols_, diag),
      elf_sections_(context_, core_, switcher_),
      elf_symbols_(context_, core_, lines_),
      vendor_(context_, core_, elf_sections_, switcher_),
      instructions_(cursor_, parser_, symbols_, sections_, fixups_, lines_, core_.symbols, chosen,
                    diag),
      reader_(context_, directives_, core_, instructions_) {
  parser_.set_operand_hook(&target_);
  symbols_.set_observer(&lines_);
  if (listing_.active()) {
    diag_.set_observer(&listing_);
    lines_.set_observer(&listing_);
  }
  // The rows call into the directive objects, so all of these must have been built by now.
  enter_directives();
}

// The first table to claim a name wins.
void assembly::enter_directives() {
  // Vendor rows go in before ELF rows, and those before the core rows, so a specific handler hides
  // a general one of the same name.
  directives_.insert_target_rows(vendor_.rows(), diag_);
  directives_.pop_insert(elf_sections_.rows());
  directives_.pop_insert(elf_symbols_.rows());
  core_.enter_into(directives_);
}

int assembly::run(std::span<const std::string> arguments) {
  define_command_line_symbols();
  create_standard_sections();
  target_.md_begin();
  elf_begin();
  // Nothing is reset between files, so a later one sees the symbols and sections of those before
  // it.
  for (const std::string& name : options_.source_files)
    reader_.read_a_source_file(name);

  finish_sections();
  bool despite_errors = options_.flag_always_generate_output;
  if (despite_errors || diag_.had_errors() == 0)
    write_object();
  bool listed = listing_print(listing_, symbols_, arguments, options_, diag_);

  // Tested after the object and the listing, so that warnings from those steps count too. The
  // error added here makes the run fail below.
  if (options_.flag_fatal_warnings && diag_.had_warnings() != 0 && diag_.had_errors() == 0)
    diag_.bad("%d warnings, treating warnings as errors", diag_.had_warnings());
  // Dependencies are printed only when there are no errors and the listing succeeded.
  bool succeeded = diag_.had_errors() == 0 && listed && dependencies_.print_dependencies(diag_);
  // Output that was forced despite errors is kept, yet the exit status still reports failure.
  if (succeeded || despite_errors)
    output_file_.keep();
  return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Last to first, so that the first definition of a name is the one that is found.
void assembly::define_command_line_symbols() {
  for (const symbol_definition& given : reversed(options_.defsyms)) {
    asm_symbol& symbol = symbols_.new_symbol(given.name, absolute_section(), given.value,
                                             symbols_.zero_address_frag);
    // The volatile mark lets the source give the name a new value with ".set", though not with
    // ".equiv".
    symbols_.set_volatile(symbol);
    symbols_.insert(symbol);
  }
}

section_record& assembly::create_standard_section(std::string_view name, section_flags flags) {
  section_record& section = sections_.subseg_new(name);
  // Flags that the output format does not allow are dropped silently.
  section.flags = flags & output_.target->allowed_section_flags;
  return section;
}

void assembly::create_standard_sections() {
  constexpr section_flags loaded = ALLOC | LOAD | RELOC;
  here_.text_section =
      &create_standard_section(options_.text_section_name(), loaded | READONLY | CODE);
  here_.data_section = &create_standard_section(options_.data_section_name(), loaded | DATA);
  here_.bss_section = &create_standard_section(options_.bss_section_name(), ALLOC);
  sections_.info(*here_.bss_section).bss = true;
  // Source that names no section starts in the text section, not in the one created last.
  sections_.subseg_set(*here_.text_section, 0);
}

// The names of the standard sections can be used as symbols from the start.
void assembly::elf_begin() {
  // Needs the three sections that create_standard_sections has stored in here_.
  for (section_record* section : {here_.text_section, here_.data_section, here_.bss_section})
    symbols_.insert(sections_.section_symbol(*section));
}

void assembly::finish_sections() {
  core_.conditions.cond_finish_check();
  create_attributes_section();
  // If both options are set, CODE wins; if neither is, the section is not made.
  if (options_.flag_execstack || options_.flag_noexecstack)
    sections_.subseg_new(".note.GNU-stack").flags = READONLY | (options_.flag_execstack ? CODE : 0);
  dwarf2_finish(lines_, {output_, sections_, symbols_, target_, options_, diag_});
  // Comes last, as the steps above can still add sections and contents.
  sections_.subsegs_finish();
}

void assembly::create_attributes_section() {
  uint64_t size = oxl_elf_obj_attr_size(output_);
  if (size == 0)
    return;
  const elf_target_hooks& back_end = elf_hooks(output_);
  std::string_view name = back_end.attribute_section_name;
  section_record& section = sections_.subseg_new(name.empty() ? gnu_attributes_section_name : name);
  elf_data(section).this_hdr->sh_type = back_end.attribute_section_type;
  section.flags = READONLY | DATA;
  // Exactly the size computed above is reserved, and the contents are written straight into that
  // space.
  oxl_elf_set_obj_attr_contents(output_, {sections_.frag_more(size), size});
}

void assembly::write_object() {
  elf_finisher finisher(output_, sections_, symbols_, switcher_.grouped_sections(), options_,
                        diag_);
  // This relaxer and the next are needed only for this call, while call_frames_ is a member
  // because the directives use it as the source is read.
  rx_relaxer instructions(symbols_, options_, diag_);
  line_advance_relaxer line_advances;
  write_object_file({.output = output_,
                     .symbols = symbols_,
                     .sections = sections_,
                     .fixups = fixups_,
                     .target = target_,
                     .format_hooks = finisher,
                     .relaxers = {instructions, call_frames_, line_advances},
                     .settings = options_,
                     .diag = diag_});
}

void assembly::dump_statistics(std::string_view program_name, int64_t start_time) {
  constexpr int64_t microseconds = 1'000'000;
  // The start time must come from get_run_time too. A run of 1,050,000 microseconds prints as
  // 1.050000, as the zero padding keeps six digits in the fraction.
  int64_t run_time = get_run_time() - start_time;
  print_to(stderr, tr("%s: total time in assembly: %ld.%06ld\n"), program_name,
           run_time / microseconds, run_time % microseconds);
  print_to(stderr, tr("%s: data size %ld\n"), program_name, get_data_size());
  sections_.print_statistics(stderr);
  fixups_.print_statistics(stderr);
  symbols_.print_statistics(stderr);
}

}  // namespace marlkit::qs
