// Archives as programs see them: walking the members, the symbol index, and writing.
// An archive being read owns the members that it has handed out, and they die with it. An archive
// being written only borrows its members, which must stay open until it is closed.
#pragma once

#include <map>
#include <unordered_map>

#include "objfile/core/object_file.h"

namespace marlkit {

struct archive_index_entry {
  std::string_view name;
  uint64_t position;  // Of the header of the member that defines the symbol.
};

// The format_data of an archive.
struct archive_record : file_format_data {
  uint64_t first_member_position = 0;
  std::vector<archive_index_entry> index;
  std::optional<std::string> long_names;  // Each ended by a NUL.

  // The archives that a thin archive refers to, by path. They outlive the members below.
  std::map<std::string, unique_object_file> nested_archives;
  // By the position of the header.
  std::unordered_map<uint64_t, unique_object_file> member_cache;

  std::vector<object_file*> members_to_write;
  int64_t index_timestamp = 0;  // Of a BSD index, which must not look older than its file.
};

archive_record& archive_data(const object_file& archive);

// The target operations of formats that have archives.
[[nodiscard]] bool oxl_generic_archive_p(object_file& file);
[[nodiscard]] bool _oxl_generic_mkarchive(object_file& file);
[[nodiscard]] bool _oxl_write_archive_contents(object_file& archive);

// The first member, or the one after `previous`. At the end: null and "No more archived files".
object_file* oxl_openr_next_archived_file(object_file& archive, const object_file* previous);
// Asking twice for one position gives the same descriptor.
object_file* _oxl_get_elt_at_filepos(object_file& archive, uint64_t position);
object_file* _oxl_generic_get_elt_at_index(object_file& archive, size_t entry_number);

// Frees a member early, for a walk that does not want to hold all of them.
void oxl_close_member(object_file& archive, const object_file& member);

// The symbol index; nothing and "Invalid operation" when there is none.
std::optional<std::span<const archive_index_entry>> oxl_get_archive_index(
    const object_file& archive);

// Date, owner, group, mode and size from the member's header.
std::optional<file_status> oxl_generic_stat_arch_elt(const object_file& member);

// The members, in order, that closing the archive will write.
void oxl_set_archive_head(object_file& archive, std::vector<object_file*> members);

}  // namespace marlkit
