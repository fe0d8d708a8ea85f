// Checking an input file, and making temporaries beside a file that is to be replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "objfile/core/file_io.h"

namespace marlkit {

// The size of an ordinary file. Anything else is reported and gives -1.
[[nodiscard]] int64_t get_file_size(const std::string& name);

// The file's status, or nothing when no file has that name. Any other failure is fatal.
std::optional<file_status> status_if_exists(const std::string& name);

// A new empty file, or directory, in the directory of `path`. A failure leaves its reason in errno.
[[nodiscard]] std::optional<std::string> make_tempname(std::string_view path);
[[nodiscard]] std::optional<std::string> make_tempdir(std::string_view path);

}  // namespace marlkit
