// How the names of an archive being written get into its headers and its table of long names.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

// A member as it will be written.
struct archive_entry {
  object_file* member;
  archive_header header;
  uint64_t data_size;
  std::string trailing_name;  // Stands between the header and the data.
};

enum class long_name_style {
  system_v,  // The table "//", each name ending in "/".
  bsd,       // The table "ARFILENAMES/".
  bsd44,     // No table: a long name trails its header.
};

struct long_name_table {
  std::string_view member_name;
  std::string text;  // Empty when no table is needed.
};

// Fills in the name of each entry.
long_name_table _oxl_construct_extended_name_table(const object_file& archive,
                                                   std::span<archive_entry> entries,
                                                   long_name_style style);

// These put the path's base name into a header, cut to the archive's limit. The second keeps a
// closing ".o".
void oxl_bsd_truncate_arname(const object_file& archive, std::string_view path,
                             archive_header& header);
void oxl_zep_truncate_arname(const object_file& archive, std::string_view path,
                             archive_header& header);

// A path that leads from the directory of `reference` to the file at `path`.
std::string adjust_relative_path(const std::string& path, const std::string& reference);

}  // namespace marlkit
