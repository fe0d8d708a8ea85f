/*
 * Matches each section of a file by name against a table and, if its option is selected, loads it
 * and hands it to the printer in the table. dump_dwarf makes one dump_context for the file, so
 * what one printer loads or records there is at hand for the next. The run_state belongs to the
 * dumper and carries over from file to file.
 */
#include "tools/dwarf/dwarf_dumper.h"

#include "objfile/elf/file_record.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/dwarf/address_lists.h"
#include "tools/dwarf/frames.h"
#include "tools/dwarf/line_programs.h"
#include "tools/dwarf/text_sections.h"
#include "tools/dwarf/units.h"

namespace marlkit::dwarf_dump {
namespace {

void display_debug_not_supported(dump_context&, debug_section& section) {
  print(tr("Displaying the debug contents of section %s is not yet supported.\n"), section.name);
}

struct debug_section_display {
  debug_section_kind kind;
  void (*display)(dump_context&, debug_section&);
  dwarf_selection enabled_by;
};

constexpr dwarf_selection no_option = 0;

constexpr debug_section_display debug_displays[] = {
    {abbrev_section, display_debug_abbrev, do_debug_abbrevs},
    {{".debug_aranges", ".zdebug_aranges", relocated}, display_debug_aranges, do_debug_aranges},
    {{".debug_frame", ".zdebug_frame", relocated}, display_debug_frames, do_debug_frames},
    {info_section, display_debug_info, do_debug_info},
    {{".debug_line", ".zdebug_line", relocated}, display_debug_lines, do_debug_lines},
    {{".debug_pubnames", ".zdebug_pubnames"}, display_debug_pubnames, do_debug_pubnames},
    {{".eh_frame", "", relocated}, display_debug_frames, do_debug_frames},
    {{".debug_macinfo", ".zdebug_macinfo"}, display_debug_macinfo, do_debug_macinfo},
    {str_section, display_debug_str, do_debug_str},
    {{".debug_loc", ".zdebug_loc", relocated}, display_debug_loc, do_debug_loc},
    {{".debug_pubtypes", ".zdebug_pubtypes"}, display_debug_pubnames, do_debug_pubtypes},
    {{".debug_ranges", ".zdebug_ranges", relocated}, display_debug_ranges, do_debug_ranges},
    {{".debug_static_func", ".zdebug_static_func"}, display_debug_not_supported, no_option},
    {{".debug_static_vars", ".zdebug_static_vars"}, display_debug_not_supported, no_option},
    {{".debug_types", ".zdebug_types", relocated}, display_debug_types, do_debug_info},
    {{".debug_weaknames", ".zdebug_weaknames"}, display_debug_not_supported, no_option},
};

const debug_section_display* find_display(std::string_view name) {
  // A section such as .gnu.linkonce.wi.foo goes through the entry of .debug_info, and so gets its
  // printer, option and relocation.
  if (name.starts_with(".gnu.linkonce.wi."))
    name = info_section.name;
  for (const debug_section_display& entry : debug_displays) {
    if (name == entry.kind.name || (!name.empty() && name == entry.kind.compressed_name))
      return &entry;
  }
  return nullptr;
}

void dump_dwarf_section(dump_context& context, section_record& section) {
  const debug_section_display* entry = find_display(section.name);
  if (entry == nullptr || !context.selected(entry->enabled_by))
    return;
  std::optional<debug_section> loaded = context.load_specific_debug_section(entry->kind, section);
  if (!loaded)
    return;
  entry->display(context, *loaded);
  // The move has to wait until the printer is done with the contents. The first section kept for a
  // kind stays, so when an object has several .debug_info sections the later ones are printed but
  // not kept.
  if (loaded->name == info_section.name || loaded->name == abbrev_section.name)
    context.keep(entry->kind, std::move(*loaded));
}

}  // namespace

void dwarf_dumper::dump_dwarf(object_file& file, symbol_span symbols) {
  // Fields of more than one byte cannot be read without a byte order, so such a file gives no
  // output.
  if (file.data_order() == byte_order::unknown)
    return;
  // Register names depend on the machine, and must be in place before a frame section is printed.
  if (file.is_elf())
    state_.registers.init_dwarf_regnames(elf_hooks(file).machine);
  dump_context context(state_, file, symbols);
  for (section_record& section : file.sections)
    dump_dwarf_section(context, section);
}

}  // namespace marlkit::dwarf_dump
