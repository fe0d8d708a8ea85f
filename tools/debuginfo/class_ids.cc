#include "tools/debuginfo/class_ids.h"

#include <functional>

#include "support/reversed.h"

namespace marlkit::debuginfo {

uint32_t class_id_table::id_of(debug_type type, optional_name tag) {
  debug_class_record* record = type->class_record();
  if (!record)
    return 0;
  if (record->id > base_id_)
    return record->id;

  const size_t hash = hasher_.hash(type) ^ std::hash<optional_name>()(tag);
  std::vector<numbered_class>& candidates = by_hash_[hash];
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
