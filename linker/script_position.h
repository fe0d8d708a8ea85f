// A place in the text of a script, as messages name it.
#pragma once

#include <string_view>

namespace marlkit::vk {

enum class script_origin { built_in, file, defsym };

// Cheap to copy: the scanner keeps `name` alive for the whole link.
struct script_position {
  script_origin origin = script_origin::built_in;
  unsigned line = 1;
  std::string_view name;  // The file's name, or the text of the --defsym argument.
};

}  // namespace marlkit::vk
