// Writing the symbol index of an archive, which tells a linker the member that defines each name.
#pragma once

#include "objfile/archive/member_names.h"

namespace marlkit {

enum class index_layout {
  system_v,     // "/": big-endian 32-bit positions, then the names.
  system_v_64,  // "/SYM64/": the same with 64-bit words.
  bsd,          // "__.SYMDEF": pairs of name offset and position, in the target's byte order.
};

// Writes the index at the archive's position. The members will follow it after `gap` more bytes.
// Each member that is an object is read, and then forgets what was read.
[[nodiscard]] bool _oxl_compute_and_write_armap(object_file& archive,
                                                std::span<const archive_entry> entries,
                                                uint64_t gap, index_layout layout);

// A BSD index counts as stale when it is older than its file. False when its date had to be
// rewritten, which in turn has touched the file.
bool _oxl_archive_bsd_update_armap_timestamp(object_file& archive);

}  // namespace marlkit
