#include "objfile/archive/member_header.h"

#include <algorithm>

#include "objfile/archive/archive.h"
#include "support/ascii.h"
#include "support/byte_reader.h"

namespace marlkit {
namespace {

// Takes a decimal number, which must not be negative, off the front of the text.
std::optional<uint64_t> take_count(std::string_view& text) {
  const parsed_number<int64_t> number = parse_signed(text, 10);
  if (number.length == 0 || number.overflow || number.value < 0)
    return std::nullopt;
  text.remove_prefix(number.length);
  return number.value;
}

bool refers_to_long_name(const object_file& archive, std::string_view field) {
  return archive_data(archive).long_names &&
         (field.starts_with('/') || (field.starts_with(' ') && !contains(field, '/')));
}

// "/offset", or in a thin archive "/offset:position".
bool take_long_name(const object_file& archive, std::string_view field,
                    archive_member_record& member) {
  const std::string& table = *archive_data(archive).long_names;
  field.remove_prefix(1);
  const std::optional<uint64_t> offset = take_count(field);
  if (!offset || *offset >= table.size())
    return oxl_fail(library_error::malformed_archive);
  member.name = string_at(as_bytes(table), *offset);

  if (archive.is_thin && field.starts_with(':')) {
    field.remove_prefix(1);
    const std::optional<uint64_t> position = take_count(field);
    if (!position)
      return oxl_fail(library_error::malformed_archive);
    member.nested_position = *position;
  }
  return true;
}

bool has_trailing_name(std::string_view field) {
  return field.starts_with(trailing_name_prefix) && is_digit(field[trailing_name_prefix.size()]);
}

bool read_trailing_name(object_file& archive, std::string_view field,
                        archive_member_record& member) {
  field.remove_prefix(trailing_name_prefix.size());
  const std::optional<uint64_t> length = take_count(field);
  if (!length || *length > member.data_size)
    return oxl_fail(library_error::malformed_archive);
  const std::optional<byte_vector> name = oxl_read_block(archive, oxl_tell(archive), *length);
  if (!name) {
    blame_contents(library_error::no_more_archived_files);
    return false;
  }
  member.name = string_at(*name, 0);
  member.extra_size = *length;
  member.data_size -= *length;
  return true;
}

// A name that ends in "/" may hold spaces.
std::string_view plain_name(std::string_view field, size_t longest) {
  const std::string_view name = field.substr(0, longest);
  if (contains(name, '\0'))
    return name.substr(0, name.find('\0'));
  return name.substr(0, contains(field, '/') ? field.find('/') : name.find(' '));
}

bool read_name(object_file& archive, archive_member_record& member) {
  const std::string_view field = name_field.of(member.header);
  if (refers_to_long_name(archive, field))
    return take_long_name(archive, field, member);
  if (has_trailing_name(field))
    return read_trailing_name(archive, field, member);
  member.name = plain_name(field, archive.target->archive_name_length);
  return true;
}

}  // namespace

void header_field::set(archive_header& header, std::string_view text) const {
  char* start = header.data() + offset;
  std::fill(std::ranges::copy(text.substr(0, width), start).out, start + width, ' ');
}

bool is_padded_name(std::string_view field, std::string_view name) {
  return field.starts_with(name) &&
         field.find_first_not_of(' ', name.size()) == std::string_view::npos;
}

archive_header make_archive_header(std::string_view name, uint64_t size) {
  archive_header header;
  header.fill(' ');
  name_field.set(header, name);
  size_field.set_decimal(header, size);
  trailer_field.set(header, header_trailer);
  return header;
}

std::optional<archive_member_record> _oxl_generic_read_ar_hdr(object_file& archive,
                                                              std::string_view other_trailer) {
  archive_member_record member{.header_position = oxl_tell(archive)};
  uint8_t bytes[archive_header_size];
  if (oxl_bread(archive, bytes) != sizeof bytes) {
    blame_contents(library_error::no_more_archived_files);
    return std::nullopt;
  }
  std::ranges::copy(as_text(bytes), member.header.begin());

  const std::string_view trailer = trailer_field.of(member.header);
  std::string_view size_text = size_field.of(member.header);
  const std::optional<uint64_t> size = take_count(size_text);
  if (!size || (trailer != header_trailer && trailer != other_trailer))
    return oxl_fail(library_error::malformed_archive, std::nullopt);
  // The field has room for ten digits, but a member's size is a 32-bit count: only its low bits
  // say where the next member begins.
  member.data_size = static_cast<uint32_t>(*size);
  if (!read_name(archive, member))
    return std::nullopt;
  return member;
}

std::optional<archive_member_record> read_header_at(object_file& archive, uint64_t position) {
  if (!oxl_seek(archive, static_cast<int64_t>(position)))
    return std::nullopt;
  return _oxl_generic_read_ar_hdr(archive);
}

bool write_archive_header(object_file& archive, const archive_header& header) {
  return oxl_bwrite(archive, as_bytes({header.data(), header.size()}));
}

void blame_contents(library_error code) {
  if (oxl_get_error() != library_error::system_call)
    oxl_set_error(code);
}

std::optional<file_status> oxl_generic_stat_arch_elt(const object_file& member) {
  if (!member.member_data)
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  const archive_header& header = member.member_data->header;
  const parsed_number<int64_t> date = parse_signed(date_field.of(header), 10);
  const parsed_number<int64_t> uid = parse_signed(uid_field.of(header), 10);
  const parsed_number<int64_t> gid = parse_signed(gid_field.of(header), 10);
  const parsed_number<int64_t> mode = parse_signed(mode_field.of(header), 8);
  if (date.length == 0 || uid.length == 0 || gid.length == 0 || mode.length == 0)
    return std::nullopt;

  file_status status{};
  status.st_mtime = date.value;
  status.st_uid = static_cast<uid_t>(uid.value);
  status.st_gid = static_cast<gid_t>(gid.value);
  status.st_mode = static_cast<mode_t>(mode.value);
  status.st_size = static_cast<off_t>(member.member_data->data_size);
  return status;
}

}  // namespace marlkit
