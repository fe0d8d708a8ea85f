#include "tools/strip/additions.h"

#include <algorithm>
#include <tuple>

#include "objfile/core/debug_link.h"
#include "tools/common/report.h"

namespace marlkit::strip {
namespace {

constexpr size_t fill_block_size = 8192;

bool is_in_image(const section_record& section) {
  return section.has_all(CONTENTS | LOAD);
}

// Those that are not loaded come first.
std::vector<section_record*> sections_by_load_address(const object_file& file) {
  std::vector<section_record*> sections;
  for (section_record& section : file.sections)
    sections.push_back(&section);
  std::ranges::stable_sort(sections, {}, [](const section_record* section) {
    return std::tuple(is_in_image(*section), section->lma, section->size);
  });
  return sections;
}

}  // namespace

bool output_additions::create_section(const added_section& added) {
  section_option_entry* entry = settings_.change_sections.find(added.name);
  if (entry)
    entry->used = true;
  if (oxl_get_section_by_name(output_, added.name))
    return report_failure({.file = &output_}, "can't add section '%s'", added.name);
  const section_flags flags = entry && entry->flags ? *entry->flags : READONLY | DATA;
  section_record* section =
      oxl_make_section(output_, added.name, flags | CONTENTS | SECTION_LINKER_CREATED);
  if (!section)
    return report_failure({.file = &output_}, "can't create section `%s'", added.name);
  section->size = added.contents.size();
  if (entry && entry->vma_change) {
    section->vma = section->lma = entry->vma_change->value;
    section->vma_set_by_user = true;
  }
  if (entry && entry->lma_change)
    section->lma = entry->lma_change->value;
  new_sections_.push_back({section, added.contents});
  return true;
}

bool output_additions::create_sections() {
  for (const added_section& added : settings_.add_sections) {
    if (!create_section(added))
      return false;
  }
  const std::optional<std::string>& debug_file = settings_.gnu_debuglink_filename;
  if (!debug_file)
    return true;
  debug_link_ = oxl_create_gnu_debuglink_section(output_, *debug_file);
  return debug_link_ != nullptr ||
         report_failure({.file = &output_}, "cannot create debug link section `%s'", *debug_file);
}

bool output_additions::extend(section_record& section, uint64_t end_address, const char* failure) {
  const uint64_t old_size = section.size;
  if (section.lma + old_size >= end_address)
    return true;
  if (!oxl_set_section_size(output_, section, end_address - section.lma))
    return report_failure({.file = &output_, .section = &section}, failure);
  gaps_.push_back({&section, old_size});
  return true;
}

bool output_additions::extend_sections() {
  if (output_.sections.empty() || (!settings_.gap_fill && !settings_.pad_to))
    return true;
  const std::vector<section_record*> sections = sections_by_load_address(output_);
  for (size_t i = 0; settings_.gap_fill && i + 1 < sections.size(); ++i) {
    if (is_in_image(*sections[i]) &&
        !extend(*sections[i], sections[i + 1]->lma, "Can't fill gap after section"))
      return false;
  }
  return !settings_.pad_to || extend(*sections.back(), *settings_.pad_to, "can't add padding");
}

bool output_additions::fill(const gap& space) {
  const byte_vector block(fill_block_size, settings_.gap_fill.value_or(0));
  section_record& section = *space.section;
  for (uint64_t offset = space.start; offset < section.size; offset += block.size()) {
    const byte_span bytes = std::span(block).first(std::min(section.size - offset, block.size()));
    if (!oxl_set_section_contents(output_, section, bytes, offset))
      return report_failure({.file = &output_, .section = &section});
  }
  return true;
}

bool output_additions::write() {
  for (const new_section& added : new_sections_) {
    if (!oxl_set_section_contents(output_, *added.section, as_bytes(added.contents)))
      return report_failure({.file = &output_, .section = added.section});
  }
  const std::optional<std::string>& debug_file = settings_.gnu_debuglink_filename;
  if (debug_link_ && !oxl_fill_in_gnu_debuglink_section(output_, *debug_link_, *debug_file))
    return report_failure({.file = &output_}, "cannot fill debug link section `%s'", *debug_file);
  return std::ranges::all_of(gaps_, [&](const gap& space) { return fill(space); });
}

}  // namespace marlkit::strip
