// Adds the symbols of any format that can list them to a link, and picks archive members.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// The `link_pass` of an archive member that has been loaded, or that is of no use.
inline constexpr int finished_member_pass = -1;

// Reads the file's symbols into its `out_symbols`, once.
[[nodiscard]] bool oxl_generic_link_read_symbols(object_file& file);

// Whether the symbol takes part in resolution, as opposed to being private to its file.
bool is_link_visible(const symbol_record& symbol);

// An object's symbols, or those of the members of an archive that define undefined names.
[[nodiscard]] bool _oxl_generic_link_add_symbols(object_file& file, link_info_record& info);

// The same, reporting definitions that are named like global constructors and destructors.
[[nodiscard]] bool _oxl_generic_link_add_symbols_collect(object_file& file, link_info_record& info);

// An archive can be searched when it has an index or is empty; sets the library error otherwise.
[[nodiscard]] bool check_archive_is_searchable(object_file& archive);

}  // namespace marlkit
