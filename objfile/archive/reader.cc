// Recognising an archive and opening its members.

#include "objfile/archive/archive.h"
#include "objfile/archive/member_header.h"
#include "objfile/archive/special_members.h"
#include "objfile/core/recognition.h"
#include "support/paths.h"

namespace marlkit {
namespace {

// Programs walk archives within archives by recursion.
constexpr int deepest_nesting = 64;

std::string read_magic(object_file& file) {
  uint8_t magic[archive_magic.size()];
  return oxl_read_at(file, 0, magic) ? std::string(as_text(magic)) : "";
}

int nesting_depth(const object_file& file) {
  return file.listing_archive ? 1 + nesting_depth(*file.listing_archive) : 0;
}

// An index says that the members are objects, so the first one can vouch for the target.
bool first_member_suits(object_file& archive) {
  object_file* first = oxl_openr_next_archived_file(archive, nullptr);
  if (!first)
    return true;
  first->target_is_default = false;
  return !oxl_check_format(*first, object_format::object) || first->target == archive.target;
}

// The member whose data begins at the archive's position.
unique_object_file open_stored_member(object_file& archive, archive_member_record header) {
  unique_object_file member = _oxl_new_oxl_contained_in(archive, header.name);
  member->origin = archive.origin + oxl_tell(archive);
  member->member_data = std::move(header);
  return member;
}

object_file* nested_archive(object_file& thin, const std::string& path) {
  auto& nested_archives = archive_data(thin).nested_archives;
  if (const auto known = nested_archives.find(path); known != nested_archives.end())
    return known->second.get();

  unique_object_file nested = oxl_openr(path);
  if (!nested)
    return nullptr;
  if (read_magic(*nested) == thin_archive_magic)
    return oxl_fail(library_error::malformed_archive, nullptr);
  if (!oxl_check_format(*nested, object_format::archive))
    return nullptr;
  return (nested_archives[path] = std::move(nested)).get();
}

unique_object_file open_nested_member(object_file& thin, const std::string& path,
                                      uint64_t position) {
  object_file* nested = nested_archive(thin, path);
  if (!nested)
    return nullptr;
  std::optional<archive_member_record> header = read_header_at(*nested, position);
  if (!header) {
    // The end of the nested archive must not pass for the end of the thin one.
    blame_contents(library_error::malformed_archive);
    return nullptr;
  }
  return open_stored_member(*nested, std::move(*header));
}

bool leads_back(const object_file* archive, const std::string& path) {
  return archive &&
         (is_same_file(archive->file_name, path) || leads_back(archive->listing_archive, path));
}

// A thin archive names a file, relative to its own directory, or a member of another archive.
unique_object_file open_named_member(object_file& thin, archive_member_record header) {
  const std::string path = is_absolute_path(header.name)
                               ? header.name
                               : concat({directory_part(thin.file_name), header.name});
  if (header.nested_position != 0)
    return open_nested_member(thin, path, header.nested_position);
  if (leads_back(&thin, path))
    return oxl_fail(library_error::malformed_archive, nullptr);
  unique_object_file member = oxl_openr(path);
  if (member)
    member->member_data = std::move(header);
  return member;
}

}  // namespace

archive_record& archive_data(const object_file& archive) {
  return static_cast<archive_record&>(*archive.format_data);
}

bool _oxl_generic_mkarchive(object_file& file) {
  file.format_data = std::make_unique<archive_record>();
  return true;
}

bool oxl_generic_archive_p(object_file& file) {
  const std::string magic = read_magic(file);
  file.is_thin = magic == thin_archive_magic;
  const bool is_archive = file.is_thin || magic == archive_magic || magic == old_archive_magic;
  if (is_archive && nesting_depth(file) > deepest_nesting)
    return oxl_fail(library_error::malformed_archive);

  if (is_archive && _oxl_generic_mkarchive(file)) {
    archive_data(file).first_member_position = magic.size();
    if (oxl_slurp_armap(file) && _oxl_slurp_extended_name_table(file))
      return !file.has_index || first_member_suits(file) ||
             oxl_fail(library_error::wrong_object_format);
  }
  blame_contents(library_error::wrong_format);
  return false;
}

object_file* _oxl_get_elt_at_filepos(object_file& archive, uint64_t position) {
  auto& cache = archive_data(archive).member_cache;
  if (const auto cached = cache.find(position); cached != cache.end())
    return cached->second.get();

  std::optional<archive_member_record> header = read_header_at(archive, position);
  if (!header)
    return nullptr;
  const uint64_t behind_header = oxl_tell(archive);
  unique_object_file member = archive.is_thin ? open_named_member(archive, std::move(*header))
                                              : open_stored_member(archive, std::move(*header));
  if (!member)
    return nullptr;
  member->listing_archive = &archive;
  member->proxy_origin = behind_header;
  member->member_data->header_position = position;
  return (cache[position] = std::move(member)).get();
}

object_file* _oxl_generic_get_elt_at_index(object_file& archive, size_t entry_number) {
  return _oxl_get_elt_at_filepos(archive, archive_data(archive).index[entry_number].position);
}

object_file* oxl_openr_next_archived_file(object_file& archive, const object_file* previous) {
  if (archive.format != object_format::archive || archive.direction == io_direction::write)
    return oxl_fail(library_error::invalid_operation, nullptr);
  if (!previous)
    return _oxl_get_elt_at_filepos(archive, archive_data(archive).first_member_position);
  const uint64_t stored_size = archive.is_thin ? 0 : previous->member_data->data_size;
  return _oxl_get_elt_at_filepos(archive, padded_to_even(previous->proxy_origin + stored_size));
}

void oxl_close_member(object_file& archive, const object_file& member) {
  const uint64_t position = member.member_data->header_position;
  archive_data(archive).member_cache.erase(position);
}

std::optional<std::span<const archive_index_entry>> oxl_get_archive_index(
    const object_file& archive) {
  if (!archive.has_index)
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  return archive_data(archive).index;
}

}  // namespace marlkit
