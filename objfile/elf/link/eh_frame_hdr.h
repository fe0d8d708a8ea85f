// The ".eh_frame_hdr" section: where the call frames are, and a table that finds the FDE of an
// address by binary search.
#pragma once

#include <cstdint>
#include <vector>

#include "objfile/link/link_info.h"

namespace marlkit {

struct eh_frame_hdr_info {
  struct table_row {
    uint64_t function_address = 0;
    uint64_t fde_address = 0;
  };

  section_record* section = nullptr;  // made by the linker, when a header is asked for
  bool table_wanted = false;
  size_t fde_count = 0;
  std::vector<table_row> table;  // filled as the FDEs are written

  // Before allocation: excludes the section when the link has no call frames.
  void maybe_strip(const link_info_record& info);

  // Once the FDEs are counted; false without a section.
  bool set_size(object_file& output);

  [[nodiscard]] bool write(object_file& output);
};

}  // namespace marlkit
