// The script commands whose meaning is left to the emulation.
#pragma once

#include <optional>
#include <string_view>

namespace marlkit::vk {

class script_hooks {
 public:
  virtual ~script_hooks() = default;

  virtual void syslib(std::string_view name) = 0;
  virtual void hll(std::optional<std::string_view> name) = 0;
};

}  // namespace marlkit::vk
