// An input ".eh_frame" whose entries are laid out anew: some dropped, the others moved up, with
// the pointers in them following.
#pragma once

#include "objfile/elf/link/eh_frame_hdr.h"
#include "objfile/elf/link/eh_frame_records.h"
#include "objfile/elf/link/section_edit.h"

namespace marlkit {

class eh_frame_section final : public section_edit, public eh_frame_section_info {
 public:
  eh_frame_section(section_record& input, eh_frame_hdr_info& header)
      : section(input), header_(header) {}

  // Places the entries that are not removed, and makes this the section's edit. True when the
  // section's size changed.
  bool lay_out();

  std::optional<section_place> map_offset(uint64_t offset) const override;
  bool write(byte_vector& contents) override;

  section_record& section;

 private:
  eh_frame_hdr_info& header_;
};

}  // namespace marlkit
