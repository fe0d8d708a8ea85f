#include "fuzz/targets/debugging_formats.h"

#include <sstream>

#include "fuzz/targets/target.h"
#include "objfile/core/stab_entry.h"
#include "tools/debuginfo/ieee/reader.h"
#include "tools/debuginfo/ieee/writer.h"
#include "tools/debuginfo/print/print_debugging_info.h"
#include "tools/debuginfo/stabs/entry_walk.h"
#include "tools/debuginfo/stabs/writer.h"

namespace marlkit::fuzz {
namespace {

constexpr byte_order order = byte_order::little;

debuginfo::ieee_module any_module() {
  return {input_name, architecture::rx, {{0, 1, 0, 0x1000, CODE}, {1, 2, 0x1000, 0x2000, 0}}};
}

void print_and_rewrite(debuginfo::debug_context& model) {
  const unique_object_file file = oxl_openr(input_name);
  for (const auto style : {debuginfo::print_style::declarations, debuginfo::print_style::tags})
    std::ignore =
        print_debugging_info(stdout, model, *file, {}, demangling_style::automatic, style);
  std::ignore = write_stabs_in_sections_debugging_info(model, "out", order);
  std::ignore = write_ieee_records(model, any_module());
}

debuginfo::stab_images sections_from_listing(const std::string& listing) {
  debuginfo::stab_images sections{.strings = {0}};
  byte_writer entries(sections.entries, order);
  std::istringstream lines(listing);
  stab_entry entry;
  unsigned type = 0;
  for (std::string text; getline(lines >> type >> entry.desc >> entry.value, text);) {
    entry.type = static_cast<uint8_t>(type);
    entry.name = static_cast<uint32_t>(sections.strings.size());
    write_stab_entry(entries, entry);
    sections.strings.insert(sections.strings.end(), text.begin() + text.starts_with(' '),
                            text.end());
    sections.strings.push_back(0);
  }
  return sections;
}

}  // namespace

void read_stab_listing() {
  const debuginfo::stab_images sections = sections_from_listing(read_file(input_name).value());
  debuginfo::debug_context model;
  debuginfo::stab_reader reader(model, debuginfo::stab_source::sections,
                                [](std::string_view) { return std::optional<uint64_t>(0x1000); });
  const auto entries = read_stab_entries(byte_reader(sections.entries, order));
  if (read_section_stabs(reader, {input_name, ".stab", entries, sections.strings}) &&
      reader.finish_stab())
    print_and_rewrite(model);
}

void read_ieee_records() {
  const std::string records = read_file(input_name).value();
  debuginfo::debug_context model;
  if (parse_ieee(model, any_module(), as_bytes(records)))
    print_and_rewrite(model);
}

}  // namespace marlkit::fuzz
