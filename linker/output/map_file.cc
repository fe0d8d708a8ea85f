#include "linker/output/map_file.h"

#include <utility>

#include "linker/output/statement_printer.h"
#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::vk {
namespace {

constexpr std::pair<section_flags, char> attribute_letters[] = {
    {ALLOC, 'a'}, {CODE, 'x'}, {READONLY, 'r'}, {DATA, 'w'}, {LOAD, 'l'}};

void print_discarded_sections(const link_script& script, statement_printer& printer,
                              diagnostics& messages) {
  bool heading_printed = false;
  for (const input_file_statement* input : script.file_chain) {
    if (input->just_symbols || input->file->has(DYNAMIC | LINKER_CREATED))
      continue;
    for (const section_record& section : input->file->sections) {
      if (printer.is_placed(section) || section.has(SECTION_LINKER_CREATED | KEEP))
        continue;
      if (!std::exchange(heading_printed, true))
        messages.minfo("\nDiscarded input sections\n\n");
      printer.print_discarded_section(section);
    }
  }
}

void append_attributes(std::string& line, std::string_view lead, section_flags flags) {
  if (flags == 0)
    return;
  line += lead;
  for (auto [flag, letter] : attribute_letters) {
    if (flags & flag)
      line += letter;
  }
}

void print_memory_configuration(const link_script& script, diagnostics& messages) {
  messages.minfo("\nMemory Configuration\n\n");
  messages.print_text(
      format("%-16s %-18s %-18s %s\n", tr("Name"), tr("Origin"), tr("Length"), tr("Attributes")));
  for (const memory_region& region : script.regions) {
    std::string line = format("%-16s 0x%016x 0x%016x", region.name, region.origin, region.length);
    append_attributes(line, " ", region.flags);
    append_attributes(line, " !", region.not_flags);
    messages.print_text(line + '\n');
  }
}

}  // namespace

void lang_map(link_script& script, exp_evaluator& evaluator, const linker_options& options,
              diagnostics& messages) {
  statement_printer printer(script, evaluator, options.link_info, messages);
  print_discarded_sections(script, printer, messages);
  print_memory_configuration(script, messages);
  messages.minfo("\nLinker script and memory map\n\n");
  evaluator.start_iteration();
  printer.print_statement_list(script.statement_list);
}

}  // namespace marlkit::vk
