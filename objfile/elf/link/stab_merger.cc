#include "objfile/elf/link/stab_merger.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/stab_section.h"
#include "support/ascii.h"

namespace marlkit {
namespace {

// ".stab", or one of the ".stab.0", ".stab.1" ... that splitting an output section makes.
bool is_stab_section_name(std::string_view name) {
  constexpr std::string_view numbered = ".stab.";
  return name == ".stab" || (name.starts_with(numbered) && name.size() > numbered.size() &&
                             is_digit(name[numbered.size()]));
}

bool takes_part(const section_record& section) {
  return section.size != 0 && section.output_section != &absolute_section();
}

std::vector<section_record*> mergeable_stab_sections(object_file& file) {
  std::vector<section_record*> found;
  for (section_record& section : file.sections) {
    if (is_stab_section_name(section.name) && !section.has(MERGE) && takes_part(section) &&
        section.size % stab_entry::size == 0)
      found.push_back(&section);
  }
  return found;
}

}  // namespace

stab_merger::stab_merger() = default;
stab_merger::~stab_merger() = default;

bool stab_merger::take_sections(object_file& file) {
  section_record* stabstr = oxl_get_section_by_name(file, ".stabstr");
  if (!stabstr || !takes_part(*stabstr) || stabstr->has(RELOC))
    return true;
  const std::vector<section_record*> sections = mergeable_stab_sections(file);
  if (sections.empty())
    return true;

  const std::optional<byte_vector> text = oxl_malloc_and_get_section(file, *stabstr);
  if (!text || (!shared_ && !create_shared_strings(file)))
    return false;

  stab_input_strings strings{.text = *text};
  for (section_record* section : sections) {
    const auto header = sections_.empty() ? stab_header::keep : stab_header::drop;
    auto& taken = *sections_.emplace_back(std::make_unique<stab_section>(*section, *shared_));
    if (!taken.read(strings, header))
      return false;
    section->info_kind = section_info_kind::stabs;
    elf_data(*section).link.sec_info = &taken;
  }
  stabstr->flags |= EXCLUDE | KEEP;
  shared_->stabstr->size = shared_->strings.size();
  return true;
}

bool stab_merger::create_shared_strings(object_file& file) {
  shared_.emplace();
  shared_->strings.add("");
  shared_->stabstr = oxl_make_section_anyway(
      file, ".stabstr", CONTENTS | READONLY | DEBUGGING | SECTION_LINKER_CREATED);
  return shared_->stabstr != nullptr;
}

bool stab_merger::write_strings() const {
  if (!shared_ || !has_bytes_in_output(*shared_->stabstr))
    return true;
  return write_at_output_offset(*shared_->stabstr, shared_->strings.bytes());
}

bool _oxl_discard_section_stabs(section_record& section, reloc_cookie& cookie) {
  return static_cast<stab_section*>(elf_data(section).link.sec_info)->drop_discarded_code(cookie);
}

}  // namespace marlkit
