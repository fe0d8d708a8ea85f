#include "tools/strip/debugging_conversion.h"

#include "tools/common/report.h"
#include "tools/debuginfo/ieee/writer.h"
#include "tools/debuginfo/stabs/writer.h"

namespace marlkit::strip {
namespace {

section_record* make_debugging_section(object_file& output, std::string_view name, uint64_t size,
                                       unsigned alignment_power) {
  section_record* section = oxl_make_section(output, name, CONTENTS | READONLY | DEBUGGING);
  if (!section || !oxl_set_section_size(output, *section, size))
    return nullptr;
  section->alignment_power = alignment_power;
  return section;
}

bool write_stabs(object_file& output, debuginfo::debug_context& model) {
  const std::optional<debuginfo::stab_images> images =
      debuginfo::write_stabs_in_sections_debugging_info(model, output.file_name,
                                                        output.data_order());
  if (!images)
    return false;
  section_record* entries = make_debugging_section(output, ".stab", images->entries.size(), 2);
  section_record* strings = make_debugging_section(output, ".stabstr", images->strings.size(), 0);
  if (!entries || !strings)
    return report_failure({.file = &output}, "can't create debugging section");
  if (!oxl_set_section_contents(output, *entries, images->entries) ||
      !oxl_set_section_contents(output, *strings, images->strings))
    return report_failure({.file = &output}, "can't set debugging section contents");
  return true;
}

}  // namespace

bool write_debugging_info(object_file& output, debuginfo::debug_context& model) {
  if (output.flavour() == object_flavour::ieee)
    return debuginfo::write_ieee_debugging_info(output, model);
  if (output.flavour() == object_flavour::coff || output.is_elf())
    return write_stabs(output, model);
  return report_failure({.file = &output}, "don't know how to write debugging information for %s",
                        output.target->name);
}

}  // namespace marlkit::strip
