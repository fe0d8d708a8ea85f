// Writing an archive in any dialect. The registered targets all write the default one.
#pragma once

#include "objfile/archive/index_writer.h"

namespace marlkit {

struct archive_dialect {
  index_layout index = index_layout::system_v;
  long_name_style long_names = long_name_style::system_v;
};

[[nodiscard]] bool write_archive_in_dialect(object_file& archive, archive_dialect dialect);

}  // namespace marlkit
