/*
 * Gives each class an id by looking for an equal one among those already numbered in this pass,
 * through chains of classes that share a hash.
 */
#include "tools/debuginfo/class_ids.h"

#include <functional>

namespace marlkit::debuginfo {

uint32_t class_id_table::id_of(debug_type type, optional_name tag) {
  debug_class_record* record = type->class_record();
  if (!record)
    return 0;
  // With a base of 40, an id of 41 is from this pass, while 40 or less is replaced.
  if (record->id > base_id_)
    return record->id;

  const size_t hash = hasher_.hash(type) ^ std::hash<optional_name>()(tag);
  uint32_t& newest = newest_by_hash_.try_emplace(hash, no_class).first->second;
  for (uint32_t place = newest; place != no_class; place = classes_[place].older) {
    const numbered_class& candidate = classes_[place];
    // Equal hashes only suggest a match; the tag and the structure decide.
    if (candidate.tag == tag && comparer_.samep(candidate.type, type)) {
      record->id = candidate.type->class_record()->id;
      return record->id;
    }
  }
  classes_.push_back({type, tag, newest});
  // `newest` refers into the map, so this makes the new entry the head of its chain. The entry had
  // to take the old head as its `older` first.
  newest = static_cast<uint32_t>(classes_.size() - 1);
  record->id = ++last_id_;
  return record->id;
}

}  // namespace marlkit::debuginfo
