// Checking an input file, and making temporaries beside a file that is to be replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marlkit {

// The size of an ordinary file. Anything else is reported and gives -1.
int64_t get_file_size(const std::string& name);

// A new empty file, or directory, in the directory of `path`. A failure leaves its reason in errno.
[[nodiscard]] std::optional<std::string> make_tempname(std::string_view path);
[[nodiscard]] std::optional<std::string> make_tempdir(std::string_view path);

}  // namespace marlkit
