/*
 * Keeps a current entity for each distinct byte string and lets strings share the storage of
 * longer ones that end alike. Strings are added first and tails shared afterwards. Places can be
 * computed once the entities without a host have their offsets, since `host` links lead from a
 * string to the one that holds its bytes.
 */
#include "objfile/elf/link/entity_pool.h"

#include <algorithm>
#include <vector>

#include "objfile/elf/strtab_builder.h"
#include "support/reversed.h"

namespace marlkit {
namespace {

bool can_be_tail_of(const merge_entity& tail, const merge_entity& host) {
  // A 2-byte tail fits into a 4-byte host at 2 when it is aligned to 2, but not when aligned to 4.
  return host.alignment >= tail.alignment && host.bytes.ends_with(tail.bytes) &&
         (host.bytes.size() - tail.bytes.size()) % tail.alignment == 0;
}

// Sorts so that a string comes just before those that end with it. When all share an alignment,
// only strings whose lengths differ by a multiple of it can overlap, so those are kept together.
void sort_by_ending(std::vector<merge_entity*>& strings, size_t character_size) {
  const uint64_t alignment = strings.front()->alignment;
  const bool all_alike = std::ranges::all_of(
      strings, [&](const merge_entity* string) { return string->alignment == alignment; });
  // A mask of 0 puts all strings into one class.
  const uint64_t length_mask = all_alike && alignment > character_size ? alignment - 1 : 0;

  std::ranges::sort(strings, [&](const merge_entity* a, const merge_entity* b) {
    const uint64_t a_class = (a->bytes.size() - character_size) & length_mask;
    const uint64_t b_class = (b->bytes.size() - character_size) & length_mask;
    return a_class != b_class ? a_class < b_class : ends_lower(a->bytes, b->bytes);
  });
}

}  // namespace

const merge_entity& entity_pool::add(std::string_view bytes, uint64_t alignment, size_t owner) {
  merge_entity*& known = by_bytes_.try_emplace(bytes).first;
  if (known && known->alignment >= alignment)
    return *known;

  // A stricter alignment needs a new entity. The old one is linked to it, so references handed out
  // before still lead to the bytes.
  merge_entity& added = entities_.emplace_back(merge_entity{bytes, alignment, owner});
  if (known)
    known->host = &added;
  known = &added;
  return added;
}

const merge_entity* entity_pool::find(std::string_view bytes) const {
  merge_entity* const* found = by_bytes_.find(bytes);
  return found ? *found : nullptr;
}

void entity_pool::share_tails(size_t character_size) {
  std::vector<merge_entity*> strings;
  for (merge_entity& entity : entities_) {
    if (!entity.host)
      strings.push_back(&entity);
  }
  if (strings.empty())
    return;
  sort_by_ending(strings, character_size);

  const merge_entity* candidate = nullptr;
  // Going backwards meets a host before its tails: after "abc", both "bc" and "c" take it as their
  // host.
  for (merge_entity* string : reversed(strings)) {
    if (candidate && can_be_tail_of(*string, *candidate))
      string->host = candidate;
    else
      candidate = string;
  }
}

entity_place entity_pool::place_of(const merge_entity& entity) {
  const merge_entity* holder = &entity;
  while (holder->host)
    holder = holder->host;
  // A 2-byte tail of a 4-byte holder at 10 lies at 12.
  return {holder->owner, holder->offset + (holder->bytes.size() - entity.bytes.size())};
}

}  // namespace marlkit
