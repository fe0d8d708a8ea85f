// The section that ties a stripped file to a separate file with its debugging information: that
// file's base name, padded with NULs to a multiple of four bytes, and then its CRC-32.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

uint32_t oxl_calc_gnu_debuglink_crc32(uint32_t crc, byte_span bytes);

section_record* oxl_create_gnu_debuglink_section(object_file& file, std::string_view debug_file);
[[nodiscard]] bool oxl_fill_in_gnu_debuglink_section(object_file& file, section_record& section,
                                                     const std::string& debug_file);

// The path of the debugging file: beside the file, in ".debug" there, or under `directory`.
std::optional<std::string> oxl_follow_gnu_debuglink(object_file& file,
                                                    std::string_view directory = ".");

}  // namespace marlkit
