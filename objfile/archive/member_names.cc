#include "objfile/archive/member_names.h"

#include <algorithm>

#include "objfile/archive/member_header.h"
#include "support/ascii.h"
#include "support/paths.h"

namespace marlkit {
namespace {

void set_short_name(const object_file& archive, std::string_view name, archive_header& header) {
  const target_vector& target = *archive.target;
  name_field.set(header,
                 std::string(name.substr(0, target.archive_name_length)) + target.archive_pad_char);
}

void set_trailing_name(archive_entry& entry, std::string_view name) {
  entry.trailing_name = name;
  entry.trailing_name.resize(align_up(name.size(), 4));
  name_field.set(entry.header, format("%s%d", trailing_name_prefix, entry.trailing_name.size()));
  size_field.set_decimal(entry.header, entry.data_size + entry.trailing_name.size());
}

class name_table_builder {
 public:
  name_table_builder(const object_file& archive, long_name_style style)
      : archive_(archive), style_(style) {}

  void name(archive_entry& entry) {
    if (archive_.is_thin)
      name_by_path(entry);
    else
      name_by_base_name(entry);
  }

  long_name_table finish() {
    return {style_ == long_name_style::bsd ? bsd_long_names_name : long_names_name,
            std::move(text_)};
  }

 private:
  void name_by_base_name(archive_entry& entry) {
    const std::string_view name = lbasename(entry.member->file_name);
    const bool is_long = name.size() > archive_.target->archive_name_length;
    if (style_ == long_name_style::bsd44 && (is_long || contains(name, ' ')))
      set_trailing_name(entry, name);
    else if (is_long && !archive_.has(TRADITIONAL_FORMAT))
      name_field.set(entry.header, add_to_table(name));
    else
      set_short_name(archive_, name, entry.header);
  }

  // Neighbours that come from one archive share its path, and differ in their positions there.
  void name_by_path(archive_entry& entry) {
    const object_file& member = *entry.member;
    const std::string& path =
        (member.containing_archive ? *member.containing_archive : member).file_name;
    if (text_.empty() || path != last_path_) {
      last_path_ = path;
      last_reference_ = add_to_table(adjust_relative_path(path, archive_.file_name));
    }
    if (member.containing_archive) {
      const uint64_t header_position =
          member.origin - member.member_data->extra_size - archive_header_size;
      name_field.set(entry.header, format("%s:%ld", last_reference_, header_position));
    } else {
      name_field.set(entry.header, last_reference_);
    }
  }

  // Returns the reference that stands in a header.
  std::string add_to_table(std::string_view name) {
    std::string reference = format("%c%ld", archive_.target->archive_pad_char, text_.size());
    text_ += name;
    text_ += style_ == long_name_style::bsd ? "\n" : "/\n";
    return reference;
  }

  const object_file& archive_;
  long_name_style style_;
  std::string text_;
  std::string_view last_path_;
  std::string last_reference_;
};

// Works on the spelling alone, which "." and ".." and symbolic links can make wrong.
std::string spelled_relative_path(std::string_view path, std::string_view reference) {
  const auto agreeing = std::ranges::mismatch(path, reference).in1 - path.begin();
  const size_t shared = directory_part(path.substr(0, agreeing)).size();
  std::string way;
  for (auto levels = std::ranges::count(reference.substr(shared), '/'); levels > 0; --levels)
    way += "../";
  return way.append(path.substr(shared));
}

std::string real_directory_of(const std::string& path) {
  return lrealpath(concat({directory_part(path), "."}));
}

}  // namespace

long_name_table _oxl_construct_extended_name_table(const object_file& archive,
                                                   std::span<archive_entry> entries,
                                                   long_name_style style) {
  name_table_builder builder(archive, style);
  for (archive_entry& entry : entries)
    builder.name(entry);
  return builder.finish();
}

void oxl_bsd_truncate_arname(const object_file& archive, std::string_view path,
                             archive_header& header) {
  const std::string_view name = lbasename(path);
  const size_t longest = archive.target->archive_name_length;
  if (name.size() < longest)
    set_short_name(archive, name, header);
  else
    name_field.set(header, name.substr(0, longest));
}

void oxl_zep_truncate_arname(const object_file& archive, std::string_view path,
                             archive_header& header) {
  constexpr std::string_view suffix = ".o";
  const std::string_view name = lbasename(path);
  const size_t longest = archive.target->archive_name_length;
  if (name.size() > longest && name.ends_with(suffix))
    set_short_name(archive, concat({name.substr(0, longest - suffix.size()), suffix}), header);
  else
    set_short_name(archive, name, header);
}

std::string adjust_relative_path(const std::string& path, const std::string& reference) {
  if (is_absolute_path(path))
    return path;
  if (!is_absolute_path(reference)) {
    std::string spelled = spelled_relative_path(path, reference);
    if (!is_absolute_path(spelled) &&
        is_same_file(concat({directory_part(reference), spelled}), path))
      return spelled;
  }
  return relative_path(real_directory_of(reference),
                       concat({real_directory_of(path), "/", lbasename(path)}));
}

}  // namespace marlkit
