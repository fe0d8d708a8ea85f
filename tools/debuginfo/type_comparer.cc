/*
 * Decides whether two types have the same structure by working off a list of pairs instead of
 * recursing through the type graph. samep lists the outermost pair; same_nodes and its helpers
 * then compare one pair at a time and send its parts through require_same, which settles a part at
 * once or lists it. True from these helpers therefore means only that no difference has shown yet,
 * and the answer stands when the list is exhausted. Verdicts outlive a call, while the list itself
 * starts afresh in each.
 */
#include "tools/debuginfo/type_comparer.h"

#include <algorithm>

namespace marlkit::debuginfo {
namespace {

// A typedef name is compared with a tag by the type that it names. Null when that leads nowhere.
debug_type counterpart_of(debug_type other, debug_type type) {
  return other->kind == DEBUG_KIND_TAGGED ? debug_follow_typedefs(type) : type;
}

}  // namespace

bool type_comparer::samep(debug_type first, debug_type second) {
  pairs_.clear();
  listed_.clear();
  current_ = 0;
  if (!require_same(first, second))
    return false;
  for (; current_ < pairs_.size(); ++current_) {
    // A copy, since same_nodes can append to pairs_ and so move its elements.
    const type_pair types = pairs_[current_].types;
    if (!same_nodes(types.first, types.second)) {
      remember_difference();
      return false;
    }
  }
  // Only now is any listed pair proved: it may rest on pairs further down the list or, in a
  // recursive type, on itself.
  for (const open_pair& pair : pairs_)
    verdicts_[pair.types] = true;
  return true;
}

// A difference in a part is a difference in everything that the part was reached through. The
// outermost pair is not kept: a type is tried against many others, but against each only once.
void type_comparer::remember_difference() {
  // If pair 5 differs, was needed by pair 2, and that by pair 0, then 5 and 2 become false. Pairs
  // 1, 3 and 4 get no verdict, as nothing was decided about them. The walk ends because a pair is
  // always listed after the one that needs it.
  for (size_t at = current_; at != 0; at = pairs_[at].needed_by)
    verdicts_[pairs_[at].types] = false;
}

bool type_comparer::require_same(debug_type first, debug_type second) {
  if (!first || !second)
    return first == second;
  first = debug_follow_slots(first);
  second = debug_follow_slots(second);
  // With a typedef first and a tag second, first turns into the type behind the typedef, so that
  // the kinds can agree below. The second step does the same the other way round.
  if (first && second)
    first = counterpart_of(second, first);
  if (first && second)
    second = counterpart_of(first, second);
  // Two absent types were the same above, but a type whose slots lead to null matches nothing, not
  // even itself.
  if (!first || !second)
    return false;
  if (first == second)
    return true;
  // Listed pairs thus share a kind, which lets same_nodes read both payloads by the kind of the
  // first.
  if (first->kind != second->kind || first->size != second->size)
    return false;

  const type_pair types{first, second};
  // The key is ordered: a verdict for (a, b) is not found when (b, a) is asked for.
  if (const auto known = verdicts_.find(types); known != verdicts_.end())
    return known->second;
  // A pair met again, such as a struct reached through a pointer among its own fields, counts as
  // the same for now. Listing it twice would keep the loop in samep from ending.
  if (listed_.insert(types).second)
    pairs_.push_back({types, current_});
  return true;
}

bool type_comparer::same_nodes(debug_type first, debug_type second) {
  switch (first->kind) {
    case DEBUG_KIND_INT: return first->as<signedness>() == second->as<signedness>();
    case DEBUG_KIND_STRUCT:
    case DEBUG_KIND_UNION:
    case DEBUG_KIND_CLASS:
    case DEBUG_KIND_UNION_CLASS: return same_classes(first->class_record(), second->class_record());
    case DEBUG_KIND_ENUM: return same_enumerators(first->enumerators(), second->enumerators());
    case DEBUG_KIND_POINTER:
    case DEBUG_KIND_REFERENCE:
    case DEBUG_KIND_CONST:
    case DEBUG_KIND_VOLATILE:
      return require_same(first->as<target_payload>().target, second->as<target_payload>().target);
    case DEBUG_KIND_FUNCTION:
    case DEBUG_KIND_METHOD:
      return same_functions(first->as<function_payload>(), second->as<function_payload>());
    case DEBUG_KIND_RANGE: {
      const auto &a = first->as<range_payload>(), &b = second->as<range_payload>();
      return a.bounds == b.bounds && require_same(a.base, b.base);
    }
    case DEBUG_KIND_ARRAY: {
      const auto &a = first->as<array_payload>(), &b = second->as<array_payload>();
      return a.bounds == b.bounds && a.is_string == b.is_string &&
             require_same(a.element, b.element);
    }
    case DEBUG_KIND_SET: {
      const auto &a = first->as<set_payload>(), &b = second->as<set_payload>();
      return a.is_bitstring == b.is_bitstring && require_same(a.element, b.element);
    }
    case DEBUG_KIND_OFFSET: {
      const auto &a = first->as<offset_payload>(), &b = second->as<offset_payload>();
      return require_same(a.base, b.base) && require_same(a.target, b.target);
    }
    case DEBUG_KIND_NAMED:
    case DEBUG_KIND_TAGGED: {
      const auto &a = first->as<name_payload>(), &b = second->as<name_payload>();
      return a.name == b.name && require_same(a.type, b.type);
    }
    // Kinds such as void, float and bool have no parts to look at; kind and size were matched
    // before the pair was listed.
    default: return true;
  }
}

template <typename Part>
bool type_comparer::same_lists(const std::vector<Part>& first, const std::vector<Part>& second) {
  // Order counts, and lists of different lengths are unequal. For argument types the overload of
  // same_parts is the one that calls require_same.
  return std::ranges::equal(first, second,
                            [this](const Part& a, const Part& b) { return same_parts(a, b); });
}

bool type_comparer::same_classes(const debug_class_record* first,
                                 const debug_class_record* second) {
  if (!first || !second)
    return first == second;
  // With a base of 10, two records with id 12 are the same without a look at their members, but
  // two with id 10 are compared in full. Different ids prove nothing either.
  if (first->id > base_id_ && first->id == second->id)
    return true;
  return same_lists(first->fields, second->fields) &&
         require_same(first->vtable_base, second->vtable_base) &&
         same_lists(first->baseclasses, second->baseclasses) &&
         same_lists(first->methods, second->methods);
}

bool type_comparer::same_parts(const debug_field_record& first, const debug_field_record& second) {
  // Fields are compared by the types behind their names, and type_hasher does likewise. If one of
  // the two changes alone, equal types can get different hashes.
  return first.name == second.name && first.visibility == second.visibility &&
         first.physname == second.physname && first.bitpos == second.bitpos &&
         first.bitsize == second.bitsize &&
         require_same(debug_get_real_type(first.type), debug_get_real_type(second.type));
}

bool type_comparer::same_parts(const debug_baseclass_record& first,
                               const debug_baseclass_record& second) {
  return first.bitpos == second.bitpos && first.is_virtual == second.is_virtual &&
         first.visibility == second.visibility && require_same(first.type, second.type);
}

bool type_comparer::same_parts(const debug_method_record& first,
                               const debug_method_record& second) {
  return first.name == second.name && same_lists(first.variants, second.variants);
}

bool type_comparer::same_parts(const debug_method_variant_record& first,
                               const debug_method_variant_record& second) {
  return first.physname == second.physname && first.visibility == second.visibility &&
         first.is_const == second.is_const && first.is_volatile == second.is_volatile &&
         first.voffset == second.voffset && require_same(first.type, second.type) &&
         require_same(first.context, second.context);
}

bool type_comparer::same_functions(const function_payload& first, const function_payload& second) {
  if (!require_same(first.return_type, second.return_type) ||
      !require_same(first.domain, second.domain))
    return false;
  // A missing argument list matches only another missing one; it differs from a list that is
  // present but empty.
  if (!first.arguments || !second.arguments)
    return first.arguments == second.arguments;
  return first.arguments->varargs == second.arguments->varargs &&
         same_lists(first.arguments->types, second.arguments->types);
}

}  // namespace marlkit::debuginfo
