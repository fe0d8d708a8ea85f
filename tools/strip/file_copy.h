// Copies a file of any kind that the library reads, and puts the copy in its place.
// Whatever goes wrong is reported.
#pragma once

#include <optional>
#include <string>

#include "tools/strip/settings.h"

namespace marlkit::strip {

// A failure may leave a partial output.
[[nodiscard]] bool copy_file(copy_settings& settings, const std::string& input_name,
                             const std::string& output_name);

// Whether writing `output` would replace `input`. Another hard link to it does not count: a new
// file takes the place of that name alone.
bool names_input(const std::string& output, const std::string& input);

struct copy_request {
  std::string input;
  std::string output;
  // An empty file to write first and then move to `output`, when that is the input itself.
  std::optional<std::string> temporary{};
  // The times to give the output.
  std::optional<file_status> dates{};
};

// A failure, even a fatal one, leaves neither a partial output nor the temporary.
[[nodiscard]] bool carry_out(copy_settings& settings, const copy_request& request);

}  // namespace marlkit::strip
