// The registered targets, the default among them, and the choice of one by name.
// objfile/targets fills the registry; both are process-wide.
#pragma once

#include "objfile/core/target_vector.h"

namespace marlkit {

inline constexpr std::string_view raw_image_target_name = "binary";

using target_span = std::span<const target_vector* const>;

// The list is borrowed for good. Its first entry becomes the default.
void register_targets(target_span targets);
// In the order in which recognition tries them.
target_span oxl_registered_targets();
std::vector<std::string_view> oxl_target_list();

const target_vector& oxl_default_target();
[[nodiscard]] bool oxl_set_default_target(std::string_view name);

// The target of that name or triplet, also stored in the file when one is given. Null if none.
const target_vector* oxl_find_target(target_name name, object_file* file = nullptr);

template <std::predicate<const target_vector&> Predicate>
const target_vector* oxl_search_for_target(Predicate accepts) {
  for (const target_vector* target : oxl_registered_targets()) {
    if (accepts(*target))
      return target;
  }
  return nullptr;
}

struct target_info {
  const target_vector* target;
  bool is_big_endian;
  char underscoring;
  std::optional<std::string_view> architecture_name;  // When the target's name holds one.
};

std::optional<target_info> oxl_get_target_info(target_name name, object_file* file = nullptr);

}  // namespace marlkit
