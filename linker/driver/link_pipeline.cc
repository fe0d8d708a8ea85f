#include "linker/driver/link_pipeline.h"

#include "linker/input/architecture_check.h"
#include "linker/layout/address_check.h"
#include "linker/layout/assignment_pass.h"
#include "linker/layout/common_symbols.h"
#include "linker/layout/entry_point.h"
#include "linker/layout/program_headers.h"
#include "linker/layout/section_layout.h"
#include "linker/layout/section_mapper.h"
#include "linker/layout/statement_insertion.h"
#include "linker/output/output_file.h"
#include "linker/script/script_symbols.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {

namespace {

// The link's hash table belongs to the output's format, so the output comes first.
void open_output(link_job& job) {
  job.output = vklang_open_output(job.context, job.search);
  job.emulation->set_output_arch();
  job.emulation->create_output_section_statements();
}

void load_inputs(link_job& job) {
  link_info_record& info = job.options.link_info;
  for (const std::string_view name : job.script.undefined_symbols)
    insert_undefined(*info.link_hash, name);
  job.loader.open_inputs();
  info.data_order = program_byte_order(job.options);
  check_input_byte_orders(info, job.messages);

  if (job.script.entry_symbol)
    info.gc_symbol_list.emplace_back(*job.script.entry_symbol);
  for (const std::string_view name : job.script.undefined_symbols)
    info.gc_symbol_list.emplace_back(name);

  job.emulation->after_open();
  info.already_linked.clear();
  check_input_architectures(job.options, job.messages);
  if (const auto& version = job.options.command_line.version_exports_section)
    job.versions.register_exports_version(*version);
}

// Exclusion is meant for the final link, so relocatable output has to pass the sections on.
void keep_excluded_sections(const link_info_record& info) {
  for (const object_file* file : info.input_files) {
    for (section_record& section : file->sections) {
      if (!section.has(DEBUGGING))
        section.flags &= ~EXCLUDE;
    }
  }
}

void collect_garbage(link_job& job, section_mapper& mapper) {
  link_info_record& info = job.options.link_info;
  mapper.mark_kept_sections();
  if (info.relocatable)
    keep_excluded_sections(info);
  if (info.gc_sections && !info.linking_target->gc_sections(*job.output, info))
    job.messages.fatal("%F%P: %E\n");
}

void place_sections(link_job& job) {
  section_matcher matcher(job.context, job.loader);
  section_mapper mapper(job.context, matcher, job.sections);
  collect_garbage(job, mapper);
  allocate_common_symbols(job.options, job.messages);
  mapper.map_input_to_output_sections();
  process_insert_statements(job.context, job.sections);
  mapper.place_orphans(*job.emulation);
}

void prepare_final_sections(link_job& job) {
  link_info_record& info = job.options.link_info;
  if (!info.linking_target->merge_sections(*job.output, info))
    job.messages.fatal("%F%P: %E\n");
  if (section_record* text = oxl_get_section_by_name(*job.output, ".text")) {
    if (job.options.config.text_read_only)
      text->flags |= READONLY;
    else
      text->flags &= ~READONLY;
  }
}

void assign_addresses(link_job& job) {
  link_info_record& info = job.options.link_info;
  job.emulation->before_allocation();
  record_program_headers(job.context);
  if (info.relro && !info.relocatable && !has_relro_contents(job.context))
    info.relro = false;

  // What overflows a region now may fit once it has been relaxed.
  const bool will_relax = job.options.command_line.relaxation == tristate::on;
  lang_size_sections(job.context, will_relax ? sizing_mode::trial : sizing_mode::checked);
  job.emulation->after_allocation();
}

// Only this pass, which sees the final addresses, reports the assertions that fail.
void do_final_assignments(const link_context& link) {
  const temporary_setting reporting(link.evaluator.report_assertions, true);
  lang_do_assignments(link);
}

void assign_symbols(link_job& job) {
  if (!job.options.link_info.relocatable)
    define_section_bound_symbols(job.options.link_info);
  do_final_assignments(job.context);
  job.emulation->finish();
}

void check_addresses(link_job& job) {
  check_section_addresses(*job.output, job.script.regions, job.messages);
  // A full region at the top of memory has had a better message.
  if (job.output->is_elf() && job.options.config.make_executable)
    check_address_space(*job.output, job.messages);
}

}  // namespace

void lang_process(link_job& job) {
  job.versions.finalize_dynamic_list();
  open_output(job);
  load_inputs(job);
  job.sets.build_sets();
  place_sections(job);
  if (!job.options.link_info.relocatable)
    prepare_final_sections(job);
  assign_addresses(job);
  assign_symbols(job);
  if (job.options.command_line.check_sections != tristate::off)
    check_addresses(job);
  set_entry_point(job.context);
}

}  // namespace marlkit::vk
