// The --debug-prefix-map entries, which rewrite the file names recorded in debugging information.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlkit::qs {

class debug_prefix_map {
 public:
  // Takes "OLD=NEW"; false when there is no "=".
  [[nodiscard]] bool add(std::string_view argument);

  // The entry given last is tried first.
  std::string remap_debug_filename(std::string_view name) const;

 private:
  struct entry {
    std::string old_prefix;
    std::string new_prefix;
  };

  std::vector<entry> entries_;
};

}  // namespace marlkit::qs
