// Structural comparison of types, for the class ids of one write pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tools/debuginfo/types.h"

namespace marlkit::debuginfo {

// Two types are the same when no pair of corresponding parts differs, so the pairs are worked off
// a list, each once; that also makes recursive types compare equal. Verdicts are remembered: the
// model must not change while a comparer lives.
class type_comparer {
 public:
  // Classes that share an id above `base_id` are known to be the same.
  explicit type_comparer(uint32_t base_id) : base_id_(base_id) {}

  bool samep(debug_type first, debug_type second);

 private:
  using type_pair = std::pair<debug_type, debug_type>;
  struct open_pair {
    type_pair types;
    size_t needed_by;  // the pair that this one is a part of
  };

  // These compare what can be compared at once and put the parts on the list.
  bool require_same(debug_type first, debug_type second);
  bool same_nodes(debug_type first, debug_type second);
  bool same_classes(const debug_class_record* first, const debug_class_record* second);
  bool same_parts(const debug_field_record& first, const debug_field_record& second);
  bool same_parts(const debug_baseclass_record& first, const debug_baseclass_record& second);
  bool same_parts(const debug_method_record& first, const debug_method_record& second);
  bool same_parts(const debug_method_variant_record& first,
                  const debug_method_variant_record& second);
  bool same_parts(debug_type first, debug_type second) { return require_same(first, second); }
  bool same_functions(const function_payload& first, const function_payload& second);
  template <typename Part>
  bool same_lists(const std::vector<Part>& first, const std::vector<Part>& second);

  void remember_difference();

  uint32_t base_id_;
  std::map<type_pair, bool> verdicts_;
  std::vector<open_pair> pairs_;
  std::set<type_pair> listed_;
  size_t current_ = 0;
};

}  // namespace marlkit::debuginfo
