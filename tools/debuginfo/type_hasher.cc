#include "tools/debuginfo/type_hasher.h"

#include <functional>

#include "support/overloaded.h"
#include "tools/debuginfo/type_chain.h"

namespace marlkit::debuginfo {
namespace {

template <typename... Parts>
void mix(size_t& hash, const Parts&... parts) {
  constexpr size_t multiplier = 1000003;
  ((hash = hash * multiplier + std::hash<Parts>()(parts)), ...);
}

// A member is compared by its real type. A circle is for the comparison to report.
debug_type behind_names(debug_type type) {
  type_chain chain;
  type = debug_follow_slots(type);
  while (type && type->is_name())
    type = chain.add(type) ? debug_follow_slots(type->as<name_payload>().type) : nullptr;
  return type;
}

}  // namespace

// Typedef names stay out of a hash, since one can be the same as a tag.
size_t type_hasher::hash_at(debug_type type, size_t level) {
  type = level < levels_covered ? debug_follow_typedefs(type) : nullptr;
  if (!type)
    return 0;
  // Any other node has one part at most, and the levels bound a chain of them.
  const bool has_lists = type->class_record() || type->enumerators();
  if (!has_lists)
    return hash_node(type, level + 1);
  const uint8_t level_bit = uint8_t{1} << level;
  if (const known_hashes& known = known_for(type); known.levels & level_bit)
    return known.by_level[level];
  // The parts may add nodes to the table, so the entry is found again.
  const size_t hash = hash_node(type, level + 1);
  known_hashes& known = known_for(type);
  known.levels |= level_bit;
  return known.by_level[level] = hash;
}

type_hasher::known_hashes& type_hasher::known_for(debug_type type) {
  if (type->index >= place_by_node_.size())
    place_by_node_.resize(type->index + 1);
  uint32_t& place = place_by_node_[type->index];
  if (place == 0) {
    known_.emplace_back();
    place = static_cast<uint32_t>(known_.size());
  }
  return known_[place - 1];
}

size_t type_hasher::hash_node(debug_type type, size_t part_level) {
  size_t hash = 0;
  mix(hash, type->kind, type->size);
  const auto part = [&](debug_type operand) { return hash_at(operand, part_level); };
  std::visit(
      overloaded{
          [&](signedness sign) { mix(hash, sign); },
          [&](debug_class_record* record) { mix(hash, hash_class(*record, part_level)); },
          [&](const debug_enumerators* enumerators) {
            for (const debug_enumerator& enumerator : *enumerators)
              mix(hash, enumerator.name, enumerator.value);
          },
          [&](const target_payload& derived) { mix(hash, part(derived.target)); },
          [&](const function_payload& function) { mix(hash, part(function.return_type)); },
          [&](const range_payload& range) { mix(hash, range.bounds.lower, range.bounds.upper); },
          [&](const array_payload& array) { mix(hash, part(array.element), array.bounds.upper); },
          [&](const name_payload& tag) { mix(hash, tag.name, part(tag.type)); },
          [](const auto&) {},
      },
      type->payload);
  return hash;
}

size_t type_hasher::hash_class(const debug_class_record& record, size_t part_level) {
  size_t hash = 0;
  for (const debug_field_record& field : record.fields) {
    mix(hash, field.name, field.bitpos, field.bitsize, field.physname);
    mix(hash, hash_at(behind_names(field.type), part_level));
  }
  for (const debug_baseclass_record& base : record.baseclasses)
    mix(hash, hash_at(base.type, part_level));
  for (const debug_method_record& method : record.methods) {
    for (const debug_method_variant_record& variant : method.variants)
      mix(hash, variant.physname);
  }
  return hash;
}

}  // namespace marlkit::debuginfo
