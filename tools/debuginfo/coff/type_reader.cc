/*
 * Decodes a type word by peeling off one derivation at a time, outermost first, until only the
 * base code is left. Pointers, functions and arrays wrap what the recursion returns. A struct,
 * union or enum base takes its members from the symbol stream shared with the main walk, and
 * members may recurse into further types. Slots keyed by symbol position connect tags with the
 * symbols that refer to them, even when the reference comes first. Null means failure and is
 * passed up.
 */
#include "tools/debuginfo/coff/type_reader.h"

#include <algorithm>
#include <utility>

#include "support/depth_guard.h"
#include "tools/common/report.h"

namespace marlkit::debuginfo {
namespace {

// Bounds the recursion through derivations and through members whose types have members of their
// own; deeper nesting is reported as a bad type code.
constexpr int max_type_nesting = 1000;

constexpr unsigned base_int = 4;
constexpr unsigned base_struct = 8;
constexpr unsigned base_union = 9;
constexpr unsigned base_enum = 10;

struct basic_description {
  unsigned base;
  std::string_view name;
  scalar_description scalar;
};

// Codes 8 to 10 are absent because parse_base_type() handles them. basic_types_ is indexed by
// these codes and has 17 places, so a code above 16 needs a larger array.
constexpr basic_description basic_descriptions[] = {
    {0, "void", void_scalar},
    {1, "void", void_scalar},
    {2, "char", signed_scalar(1)},
    {3, "short", signed_scalar(2)},
    {base_int, "int", signed_scalar(4)},
    {5, "long", signed_scalar(4)},
    {6, "float", float_scalar(4)},
    {7, "double", float_scalar(8)},
    {12, "unsigned char", unsigned_scalar(1)},
    {13, "unsigned short", unsigned_scalar(2)},
    {14, "unsigned int", unsigned_scalar(4)},
    {15, "unsigned long", unsigned_scalar(4)},
    {16, "long double", float_scalar(12)},
};

debug_type bad_type_code(unsigned word) {
  non_fatal("parse_coff_type: Bad type code 0x%x", word);
  return nullptr;
}

// Positions are in bits. A plain member's address is a byte offset, so 4 becomes 32; a bit field's
// address already counts bits and stays as it is.
debug_field_record place_of_member(const coff_debug_symbol& member) {
  debug_field_record field{.name = member.name};
  const storage_class kind = class_of(member);
  if (kind == storage_class::struct_member || kind == storage_class::union_member) {
    field.bitpos = static_cast<uint32_t>(8 * member.address);
  } else if (kind == storage_class::bit_field) {
    field.bitpos = static_cast<uint32_t>(member.address);
    field.bitsize = member.aux ? member.aux->size : 0;
  }
  return field;
}

}  // namespace

// The first mention of a position makes its slot, whether that is a reference or the tag itself,
// so both end up sharing one.
debug_type_slot& coff_type_reader::slot(int64_t position) {
  debug_type_slot*& found = slots_[position];
  if (!found)
    found = &context_.make_slot();
  return *found;
}

coff_type_reader::derivation coff_type_reader::derivation_of(unsigned word) const {
  // The enumerators of derivation serve as the encoded values, 1 to 3, so their order matters.
  // With a base shift of 4 and a derivation mask of 0x30, the word 0x64 yields 0x20, which is 2 <<
  // 4, a function.
  for (const derivation kind : {derivation::pointer, derivation::function, derivation::array}) {
    if ((word & layout_.derivation_mask) == static_cast<unsigned>(kind) << layout_.base_shift)
      return kind;
  }
  return derivation::unknown;
}

unsigned coff_type_reader::without_derivation(unsigned word) const {
  // Moves the outer derivations down while the base stays put. With a base mask of 0xf and a shift
  // of 2, 0x64 (function returning pointer to int) becomes 0x14 (pointer to int).
  return ((word >> layout_.derivation_shift) & ~layout_.base_mask) | (word & layout_.base_mask);
}

debug_type coff_type_reader::type_of(const coff_debug_symbol& symbol, int64_t position) {
  return parse_type(symbol.entry.type, {position, symbol.aux, true});
}

debug_type coff_type_reader::return_type(unsigned function_word, const coff_debug_symbol& begin,
                                         int64_t position) {
  // The entry of the ".bf" may name a tag, but it is not read as the size and members of a struct.
  return parse_type(without_derivation(function_word), {position, begin.aux, false});
}

debug_type coff_type_reader::parse_type(unsigned word, type_source source) {
  const depth_guard guard(depth_, max_type_nesting);
  if (guard.too_deep())
    return bad_type_code(word);
  if ((word & ~layout_.base_mask) == 0)
    return parse_base_type(word, source);

  const unsigned inner = without_derivation(word);
  switch (derivation_of(word)) {
    case derivation::pointer: return context_.make_pointer_type(parse_type(inner, source));
    case derivation::function: return context_.make_function_type(parse_type(inner, source));
    case derivation::array: return parse_array(inner, source);
    case derivation::unknown: break;
  }
  return bad_type_code(word);
}

// Each array derivation uses up the first dimension that is left.
debug_type coff_type_reader::parse_array(unsigned element_word, type_source source) {
  int64_t length = 0;
  if (source.aux) {
    auto& dimensions = source.aux->dimensions;
    // For int a[3][5] the outer array takes 3 and the rotation brings 5 to the front for the inner
    // one, giving bounds 0 to 2 and 0 to 4. The 0 moves to the back, so an array without a
    // dimension left gets the bounds 0 to -1.
    length = std::exchange(dimensions.front(), 0);
    std::rotate(dimensions.begin(), dimensions.begin() + 1, dimensions.end());
  }
  source.aux_describes_base = false;
  debug_type element = parse_type(element_word, source);
  if (!element)
    return nullptr;
  return context_.make_array_type(element, basic_type(base_int), {0, length - 1});
}

debug_type coff_type_reader::parse_base_type(unsigned base, const type_source& source) {
  // A tag index takes precedence over the base code. If the tag has not been read, as when a
  // struct's member points to that same struct, the indirect type is given the slot that will be
  // filled later.
  if (source.aux && source.aux->tag_index > 0) {
    const debug_type_slot& tag = slot(source.aux->tag_index);
    return tag.type ? tag.type : context_.make_indirect_type(tag);
  }
  if (base != base_struct && base != base_union && base != base_enum)
    return basic_type(base);

  // An entry of zeros describes a type without size or members.
  const coff_auxent aux = source.aux && source.aux_describes_base ? *source.aux : coff_auxent{};
  const auto form = base == base_struct ? aggregate_form::is_struct : aggregate_form::is_union;
  debug_type type = base == base_enum ? parse_enum(aux) : parse_struct(form, aux);
  // Filled only after the members are parsed; for a tag, read_typed_symbol() then replaces it with
  // the tagged type.
  slot(source.position).type = type;
  return type;
}

debug_type coff_type_reader::basic_type(unsigned base) {
  // A code that is not in the table becomes plain void. This lookup also keeps the index into
  // basic_types_ within range.
  const auto* basic = std::ranges::find(basic_descriptions, base, &basic_description::base);
  if (basic == std::end(basic_descriptions))
    return context_.make_void_type();
  debug_type& type = basic_types_[base];
  // Naming happens once per code, so the name is listed only in the file that was current at first
  // use.
  if (!type)
    type = context_.name_type(basic->name, make_scalar_type(context_, basic->scalar));
  return type;
}

const coff_debug_symbol* coff_type_reader::next_member(const coff_auxent& aux) {
  // Members stop at the end index, whose symbol is left for the walk, or at an end-of-members
  // symbol, which is consumed. An entry of zeros stops at once.
  if (symbols_.at_end() || symbols_.position() >= aux.end_index)
    return nullptr;
  const coff_debug_symbol& member = symbols_.take();
  return class_of(member) == storage_class::end_of_members ? nullptr : &member;
}

debug_type coff_type_reader::parse_struct(aggregate_form form, const coff_auxent& aux) {
  std::vector<debug_field_record> fields;
  // The position is noted before next_member() moves on, and read afresh each round because
  // parsing a member's type can itself take symbols.
  for (int64_t position = symbols_.position(); const coff_debug_symbol* member = next_member(aux);
       position = symbols_.position()) {
    debug_field_record field = place_of_member(*member);
    field.type = type_of(*member, position);
    if (!field.type)
      return nullptr;
    fields.push_back(field);
  }
  return context_.make_struct_type(form, aux.size, std::move(fields));
}

debug_type coff_type_reader::parse_enum(const coff_auxent& aux) {
  debug_enumerators enumerators;
  // Symbols of other classes inside the range are consumed and ignored.
  while (const coff_debug_symbol* member = next_member(aux)) {
    if (class_of(*member) == storage_class::enum_member)
      enumerators.push_back({member->name, static_cast<int64_t>(member->address)});
  }
  return context_.make_enum_type(std::move(enumerators));
}

}  // namespace marlkit::debuginfo
