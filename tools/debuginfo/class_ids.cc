#include "tools/debuginfo/class_ids.h"

#include <functional>

#include "support/reversed.h"
#include "tools/debuginfo/type_chain.h"

namespace marlkit::debuginfo {
namespace {

// A hash of what equal classes are sure to have in common.
class class_outline {
 public:
  class_outline(debug_type type, optional_name tag) {
    mix(tag.value_or(""));
    mix(type->kind);
    mix(type->size);
    for (const debug_field_record& field : type->class_record()->fields) {
      mix(field.name);
      mix(field.bitpos);
      mix_field_type(field.type);
    }
    for (const debug_method_record& method : type->class_record()->methods) {
      for (const debug_method_variant_record& variant : method.variants)
        mix(variant.physname);
    }
  }

  size_t value() const { return value_; }

 private:
  void mix(size_t part) {
    constexpr size_t multiplier = 1000003;
    value_ = value_ * multiplier + part;
  }
  void mix(std::string_view text) { mix(std::hash<std::string_view>()(text)); }

  // The instances of a template differ in little else than what their fields point to.
  void mix_field_type(debug_type type) {
    constexpr int steps_followed = 4;
    type = behind_names(type, DEBUG_KIND_TAGGED);
    for (int step = 0; type && step < steps_followed; ++step) {
      mix(type->kind);
      mix(type->size);
      if (type->kind == DEBUG_KIND_TAGGED)
        mix(type->as<name_payload>().name);
      const auto* derived = std::get_if<target_payload>(&type->payload);
      type = derived ? behind_names(derived->target, DEBUG_KIND_NAMED) : nullptr;
    }
  }

  // Passes slots, typedef names and nodes of the given kind, and says nothing about a circle.
  static debug_type behind_names(debug_type type, debug_type_kind also_passed) {
    type_chain chain;
    type = debug_follow_slots(type);
    while (type && (type->kind == DEBUG_KIND_NAMED || type->kind == also_passed))
      type = chain.add(type) ? debug_follow_slots(type->as<name_payload>().type) : nullptr;
    return type;
  }

  size_t value_ = 0;
};

}  // namespace

uint32_t class_id_table::id_of(debug_type type, optional_name tag) {
  debug_class_record* record = type->class_record();
  if (!record)
    return 0;
  if (record->id > base_id_)
    return record->id;

  std::vector<numbered_class>& candidates = by_outline_[class_outline(type, tag).value()];
  for (const numbered_class& candidate : reversed(candidates)) {
    if (candidate.tag == tag && comparer_.samep(candidate.type, type)) {
      record->id = candidate.type->class_record()->id;
      return record->id;
    }
  }
  candidates.push_back({type, tag});
  record->id = ++last_id_;
  return record->id;
}

}  // namespace marlkit::debuginfo
