#include "objfile/archive/special_members.h"

#include <algorithm>

#include "objfile/archive/archive.h"
#include "objfile/archive/member_header.h"
#include "support/byte_reader.h"

namespace marlkit {
namespace {

constexpr size_t bsd_entry_size = 8;

// Up to `count` bytes at that distance from the first-member position.
std::string peek(object_file& archive, uint64_t distance, size_t count) {
  byte_vector bytes(count);
  const uint64_t position = archive_data(archive).first_member_position + distance;
  bytes.resize(oxl_seek(archive, static_cast<int64_t>(position)) ? oxl_bread(archive, bytes) : 0);
  return std::string(as_text(bytes));
}

std::string peek_name(object_file& archive) {
  return peek(archive, 0, name_field.width);
}

std::optional<archive_member_record> read_first_header(object_file& archive) {
  return read_header_at(archive, archive_data(archive).first_member_position);
}

// The data of the first member, held in the archive's arena. The next one becomes the first.
std::optional<mutable_byte_span> take_first_member(object_file& archive) {
  const std::optional<archive_member_record> member = read_first_header(archive);
  if (!member)
    return std::nullopt;
  const std::optional<mutable_byte_span> data =
      oxl_read_into_arena(archive, oxl_tell(archive), member->data_size);
  if (data)
    archive_data(archive).first_member_position = padded_to_even(oxl_tell(archive));
  else
    blame_contents(library_error::malformed_archive);
  return data;
}

// A count, that many positions, and then the names one after another; always big-endian.
bool read_system_v_index(object_file& archive, size_t word_size) {
  const std::optional<mutable_byte_span> data = take_first_member(archive);
  if (!data)
    return false;
  byte_reader names(*data, byte_order::big);
  const uint64_t count = names.uint(word_size);
  if (!names.ok() || count > names.remaining() / word_size)
    return oxl_fail(library_error::malformed_archive);

  byte_reader positions = names.sub_reader(count * word_size);
  std::vector<archive_index_entry>& index = archive_data(archive).index;
  index.reserve(count);
  while (!positions.at_end())
    index.push_back({.name = names.c_string(), .position = positions.uint(word_size)});
  archive.has_index = true;
  return true;
}

// Some producers follow the index with a second one in another layout.
void skip_second_index(object_file& archive) {
  const std::optional<archive_member_record> member = read_first_header(archive);
  if (member && name_field.of(member->header).starts_with("/ "))
    archive_data(archive).first_member_position +=
        archive_header_size + padded_to_even(member->data_size);
}

// Each entry is the offset of a name and the position of a member.
bool take_bsd_entries(object_file& archive, byte_reader entries, byte_span names) {
  while (entries.remaining() >= bsd_entry_size) {
    const uint32_t name_offset = entries.u32();
    if (name_offset >= names.size())
      return oxl_fail(library_error::malformed_archive);
    archive_data(archive).index.push_back(
        {.name = string_at(names, name_offset), .position = entries.u32()});
  }
  archive.has_index = true;
  return true;
}

bool read_bsd_index(object_file& archive) {
  const std::optional<mutable_byte_span> data = take_first_member(archive);
  if (!data)
    return false;
  byte_reader in(*data, archive.header_order());
  const byte_reader entries = in.sub_reader(in.u32() / bsd_entry_size * bsd_entry_size);
  if (!in.ok())
    return oxl_fail(library_error::wrong_format);
  in.skip(sizeof(uint32_t));  // The length of the names, which simply fill the rest.
  return take_bsd_entries(archive, entries, in.rest());
}

bool read_strings_first_index(object_file& archive) {
  const std::optional<mutable_byte_span> data = take_first_member(archive);
  if (!data)
    return false;
  byte_reader in(*data, archive.header_order());
  const uint16_t count = in.u16();
  const byte_span names = in.bytes(in.u32());
  const byte_reader entries = in.sub_reader(count * bsd_entry_size);
  return in.ok() ? take_bsd_entries(archive, entries, names)
                 : oxl_fail(library_error::wrong_format);
}

bool is_bsd_index_name(std::string_view name) {
  return is_padded_name(name, bsd_index_name) || is_padded_name(name, "__.SYMDEF/");
}

}  // namespace

bool oxl_slurp_armap(object_file& archive) {
  const std::string name = peek_name(archive);
  if (name.size() < name_field.width)
    return name.empty();

  if (is_padded_name(name, index_name)) {
    if (!read_system_v_index(archive, sizeof(uint32_t)))
      return false;
    skip_second_index(archive);
    return true;
  }
  if (is_padded_name(name, index64_name))
    return read_system_v_index(archive, sizeof(uint64_t));
  if (is_padded_name(name, "#1/20")) {
    constexpr size_t length = 20;
    const std::string trailing_name = peek(archive, archive_header_size, length);
    return trailing_name.size() == length &&
           (!trailing_name.starts_with(bsd_index_name) || read_bsd_index(archive));
  }
  return !is_bsd_index_name(name) || read_bsd_index(archive);
}

bool oxl_slurp_bsd_armap_f2(object_file& archive) {
  const std::string name = peek_name(archive);
  if (name.size() < name_field.width)
    return name.empty();
  if (is_bsd_index_name(name))
    return read_bsd_index(archive);
  return !is_padded_name(name, index_name) || read_strings_first_index(archive);
}

bool _oxl_slurp_extended_name_table(object_file& archive) {
  const std::string name = peek_name(archive);
  const bool is_table =
      is_padded_name(name, long_names_name) || is_padded_name(name, bsd_long_names_name);
  if (name.size() < name_field.width || !is_table)
    return true;
  const std::optional<mutable_byte_span> data = take_first_member(archive);
  if (!data)
    return false;

  // A name ends in a newline, perhaps after a slash. Some hosts write paths with backslashes.
  std::string table(as_text(*data));
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] == '\n')
      table[i > 0 && table[i - 1] == '/' ? i - 1 : i] = '\0';
    else if (table[i] == '\\')
      table[i] = '/';
  }
  archive_data(archive).long_names = std::move(table);
  return true;
}

}  // namespace marlkit
