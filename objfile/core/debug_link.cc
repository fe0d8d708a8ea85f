#include "objfile/core/debug_link.h"

#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/digest.h"
#include "support/paths.h"

namespace marlkit {
namespace {

constexpr std::string_view section_name = ".gnu_debuglink";
constexpr size_t crc_size = 4;

uint64_t crc_offset(std::string_view name) {
  return align_up(name.size() + 1, crc_size);
}

std::optional<uint32_t> crc_of_file(const std::string& path) {
  const unique_file stream = open_file(path, "r");
  if (!stream)
    return std::nullopt;
  uint32_t crc = 0;
  uint8_t block[8192];
  while (const size_t count = std::fread(block, 1, sizeof block, stream.get()))
    crc = oxl_calc_gnu_debuglink_crc32(crc, {block, count});
  return std::ferror(stream.get()) ? std::nullopt : std::optional(crc);
}

std::array<std::string, 3> candidate_paths(const std::string& file_name,
                                           std::string_view global_directory,
                                           std::string_view name) {
  const std::string_view directory = directory_part(file_name);
  const std::string real_name = lrealpath(file_name);
  const std::string_view real_directory = directory_part(real_name);
  const bool needs_slash = global_directory.size() > 1 && !global_directory.ends_with('/') &&
                           !is_absolute_path(real_directory);
  return {concat({directory, name}), concat({directory, ".debug/", name}),
          concat({global_directory, needs_slash ? "/" : "", real_directory, name})};
}

}  // namespace

uint32_t oxl_calc_gnu_debuglink_crc32(uint32_t crc, byte_span bytes) {
  return update_crc32(crc, bytes);
}

section_record* oxl_create_gnu_debuglink_section(object_file& file, std::string_view debug_file) {
  if (oxl_get_section_by_name(file, section_name))
    return oxl_fail(library_error::invalid_operation, nullptr);
  section_record* section = oxl_make_section(file, section_name, CONTENTS | READONLY | DEBUGGING);
  if (section)
    section->size = crc_offset(lbasename(debug_file)) + crc_size;
  return section;
}

bool oxl_fill_in_gnu_debuglink_section(object_file& file, section_record& section,
                                       const std::string& debug_file) {
  const std::optional<uint32_t> crc = crc_of_file(debug_file);
  if (!crc)
    return oxl_fail(library_error::system_call);
  byte_vector contents;
  byte_writer out(contents, file.data_order());
  out.c_string(lbasename(debug_file));
  out.align(crc_size);
  out.u32(*crc);
  return oxl_set_section_contents(file, section, contents);
}

std::optional<std::string> oxl_follow_gnu_debuglink(object_file& file, std::string_view directory) {
  section_record* section = oxl_get_section_by_name(file, section_name);
  if (!section || !section->has(CONTENTS))
    return std::nullopt;
  const std::optional<byte_vector> contents = oxl_malloc_and_get_section(file, *section);
  if (!contents)
    return std::nullopt;

  byte_reader in(*contents, file.data_order());
  const std::string_view name = in.c_string();
  in.seek(crc_offset(name));
  const uint32_t crc = in.u32();
  if (name.empty() || !in.ok())
    return oxl_fail(library_error::no_debug_section, std::nullopt);

  for (const std::string& path : candidate_paths(file.file_name, directory, name)) {
    // The name comes from the file, and a device or a pipe would never end.
    if (is_ordinary_file(path) && crc_of_file(path) == crc)
      return path;
  }
  return std::nullopt;
}

}  // namespace marlkit
