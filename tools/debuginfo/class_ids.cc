#include "tools/debuginfo/class_ids.h"

#include <functional>

#include "support/reversed.h"

namespace marlkit::debuginfo {
namespace {

// A hash of what equal classes are sure to have in common.
size_t outline_of(debug_type type, optional_name tag) {
  constexpr size_t multiplier = 1000003;
  const std::hash<std::string_view> hash_text;
  size_t outline = hash_text(tag.value_or(""));
  const auto mix = [&outline](size_t part) { outline = outline * multiplier + part; };
  mix(type->kind);
  mix(type->size);
  for (const debug_field_record& field : type->class_record()->fields) {
    mix(hash_text(field.name));
    mix(field.bitpos);
  }
  return outline;
}

}  // namespace

uint32_t class_id_table::id_of(debug_type type, optional_name tag) {
  debug_class_record* record = type->class_record();
  if (!record)
    return 0;
  if (record->id > base_id_)
    return record->id;

  std::vector<numbered_class>& candidates = by_outline_[outline_of(type, tag)];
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
