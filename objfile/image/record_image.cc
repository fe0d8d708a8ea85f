/*
 * Keeps the decoded and the pending bytes of a file in its format data. Scanners feed
 * section_collector, which fills `contents`, and reads are served from there. Writes go to
 * `pending` instead, where they wait for the target's write_object.
 */
#include "objfile/image/record_image.h"

#include <algorithm>

#include "support/format.h"

namespace marlkit {

record_image_data& record_data(const object_file& file) {
  // make_object must have set format_data on this file first.
  return static_cast<record_image_data&>(*file.format_data);
}

bool record_image_target::make_object(object_file& file) const {
  file.format_data = std::make_unique<record_image_data>();
  return true;
}

bool record_image_target::get_section_contents(object_file& file, section_record& section,
                                               mutable_byte_span buffer, uint64_t offset) const {
  if (buffer.empty())
    return true;
  // A section without contents gets an empty entry here, so a read of one byte or more fails.
  const byte_span contents = record_data(file).contents[&section];
  if (!range_within(offset, buffer.size(), contents.size()))
    return oxl_fail(library_error::invalid_operation);
  std::ranges::copy(contents.subspan(offset, buffer.size()), buffer.begin());
  return true;
}

bool record_image_target::set_section_contents(object_file& file, section_record& section,
                                               byte_span data, uint64_t offset) const {
  record_data(file).pending.record(section, data, offset);
  return true;
}

std::optional<symbol_vector> record_image_target::canonicalize_symtab(object_file& file) const {
  return record_data(file).symbols;
}

bool section_collector::add(uint64_t address, byte_span data, size_t position) {
  // After 16 bytes at 0x100, a record at 0x110 extends the section and one at 0x120 begins
  // another.
  if (!section_ || section_->vma + section_->size != address) {
    section_ =
        oxl_make_section(file_, format(".sec%d", file_.sections.size() + 1), loaded_section_flags);
    if (!section_)
      return false;
    section_->vma = section_->lma = address;
    section_->filepos = static_cast<int64_t>(position);
    // The pointer outlives later insertions, as an unordered_map does not move its elements.
    contents_ = &record_data(file_).contents[section_];
  }
  contents_->insert(contents_->end(), data.begin(), data.end());
  section_->size = contents_->size();
  return true;
}

}  // namespace marlkit
