/*
 * Drives a whole run: opens each named file, tells archives from single files, and sends every
 * recognised object or core file through the printers in a fixed order. Archive members take the
 * same path as files of their own, by way of display_oxl. Problems with one file are recorded in
 * run_.exit_status, which run returns at the end. In dump_oxl the addresses are shifted first and
 * the symbols loaded before the printers that use them.
 */
#include "tools/vellox/dumper.h"

#include "objfile/core/recognition.h"
#include "support/catalogue.h"
#include "tools/common/archive_walk.h"
#include "tools/common/host_files.h"
#include "tools/common/member_listing.h"
#include "tools/common/report.h"
#include "tools/common/target_lists.h"
#include "tools/debuginfo/print/print_debugging_info.h"
#include "tools/debuginfo/read/read_debugging_info.h"
#include "tools/vellox/contents.h"
#include "tools/vellox/disassembly.h"
#include "tools/vellox/headers.h"
#include "tools/vellox/relocations.h"
#include "tools/vellox/stabs.h"
#include "tools/vellox/symbols.h"

namespace marlkit::vellox {
namespace {

// Changes the file's own sections, so everything printed later shows the shifted addresses.
// Debugging sections keep theirs, and load addresses move only in files that have relocations.
void adjust_addresses(object_file& file, uint64_t offset) {
  for (section_record& section : file.sections) {
    if (section.has(DEBUGGING))
      continue;
    section.vma += offset;
    if (file.has(HAS_RELOC))
      section.lma += offset;
  }
}

void dump_headers(const dump_job& job) {
  const dump_options& options = job.options;
  // Tags are read by editors, which expect nothing else.
  if (!options.dump_debugging_tags)
    print(tr("\n%s:     file format %s\n"), job.file.file_name, job.file.target->name);
  if (options.dump_ar_hdrs)
    print_arelt_descr(stdout, job.file, true);
  if (options.dump_file_header)
    dump_file_header(job.file);
  if (options.dump_private_headers)
    dump_private_header(job.file);
  if (!options.dump_debugging_tags)
    put("\n");
  // The job's symbol tables are still empty at this point, as dump_oxl loads them after the
  // headers.
  if (options.dump_section_headers)
    dump_section_headers(job);
}

void dump_relocations(const dump_job& job) {
  if (job.options.dump_reloc_info) {
    for (section_record& section : job.file.sections)
      dump_relocs_in_section(job, section);
  }
  if (job.options.dump_dynamic_reloc_info)
    dump_dynamic_relocs(job);
}

// A failed read has said why, and does not fail the run.
void dump_debugging(const dump_job& job) {
  const auto model =
      debuginfo::read_debugging_info(job.file, job.syms, debuginfo::when_absent::stay_silent);
  const auto style = job.options.dump_debugging_tags ? debuginfo::print_style::tags
                                                     : debuginfo::print_style::declarations;
  // No model means nothing to print and no failure; only a failed print changes the exit status.
  if (model && !debuginfo::print_debugging_info(stdout, *model, job.file, job.syms,
                                                job.options.demangling, style)) {
    non_fatal("%s: printing debugging information failed", job.file.file_name);
    job.run.exit_status = EXIT_FAILURE;
  }
}

}  // namespace

// dwarf_ is built from the options inside run_, so run_ must be declared before it in the class.
dumper::dumper(dump_options options)
    : run_(std::move(options)), dwarf_(run_.options.dwarf_sections) {}

int dumper::run() {
  // The list of formats takes the place of the dump, and no named file is opened.
  if (run_.options.formats_info) {
    run_.exit_status = display_info();
  } else {
    for (const std::string& name : run_.options.files)
      display_file(name);
  }
  // Comes after all files, as a section may turn up in the last one, and before the status is
  // returned, as it may change it.
  run_.check_sections_seen();
  return run_.exit_status;
}

void dumper::display_file(const std::string& name) {
  // Covers a size that could not be had as well as an empty file. The run fails, but the files
  // after it are still shown.
  if (get_file_size(name) < 1) {
    run_.exit_status = EXIT_FAILURE;
    return;
  }
  // Owned here, so the file and what the printers borrow from it last until this call ends.
  const unique_object_file file = oxl_openr(name, run_.options.target);
  if (!file)
    run_.nonfatal(name);
  else if (oxl_check_format(*file, object_format::archive))
    display_archive(*file);
  else
    display_oxl(*file);
}

void dumper::display_archive(object_file& archive) {
  print(tr("In archive %s:\n"), archive.file_name);
  // The archive is reported when the walk fails, on top of what display_oxl reports for single
  // members.
  if (!for_each_member(archive, [this](object_file& member) { display_oxl(member); }))
    run_.nonfatal(archive.file_name);
}

void dumper::display_oxl(object_file& file) {
  std::vector<std::string_view> matching;
  // The core format is tried only if the file was not recognised as an object at all. After any
  // other error the first check's error and its list of matching formats are kept for the report.
  const bool recognised = oxl_check_format_matches(file, object_format::object, matching) ||
                          (oxl_get_error() == library_error::file_not_recognized &&
                           oxl_check_format_matches(file, object_format::core, matching));
  if (recognised) {
    dump_oxl(file);
  } else {
    report_unrecognised(file.file_name, matching);
    run_.exit_status = EXIT_FAILURE;
  }
}

void dumper::dump_oxl(object_file& file) {
  const dump_options& options = run_.options;
  // The three symbol tables start out empty, and load_symbols fills those that the options call
  // for.
  dump_job job = {run_, options, file};
  // Must come before the headers, or they would show other addresses than the later parts.
  adjust_addresses(file, options.adjust_section_vma);
  dump_headers(job);

  load_symbols(job);
  if (options.dump_symtab)
    dump_symbols(job, symbol_table_kind::ordinary);
  if (options.dump_dynamic_symtab)
    dump_symbols(job, symbol_table_kind::dynamic);
  if (options.dump_dwarf_section_info)
    dwarf_.dump_dwarf(file, job.syms);
  if (options.dump_stab_section_info)
    dump_stabs(job);
  // In a disassembly the relocations are printed between the instructions, so a separate listing
  // would repeat them.
  if (!options.disassemble)
    dump_relocations(job);
  if (options.dump_section_contents) {
    for (section_record& section : file.sections)
      dump_section(job, section);
  }
  // A machine or byte order set by this step stays with the file, so it also holds for the
  // debugging output after it.
  if (options.disassemble)
    disassemble_file(job);
  if (options.dump_debugging)
    dump_debugging(job);
}

}  // namespace marlkit::vellox
