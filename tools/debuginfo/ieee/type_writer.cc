/*
 * Writes types as IEEE-695 records, working as a stack machine: an operation pops its operand
 * types, writes a definition if one is needed, and pushes the result. Definitions go into
 * global_types_ or unit_types_, depending on is_local, which a derived type inherits from its
 * operands. Lookup tables let an equal global type be written once and then referred to by index.
 * finish_global_types() has to run last, since it closes the shared block.
 */
#include "tools/debuginfo/ieee/type_writer.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "tools/debuginfo/complain.h"

namespace marlkit::debuginfo {
namespace {

constexpr uint32_t word_size = 4;  // of pointers, enums and sets
constexpr uint64_t procedure_type_attributes = 0x41;

// Several built-in types are alike but for their names. A typedef of one of those names selects
// the built-in type and needs no record.
struct builtin_name {
  std::string_view name;
  uint32_t index;
  uint32_t like;  // the first built-in type of that size and sign
};

// The lookup by index takes the first match, so rows that share an index must also share the value
// of like.
constexpr builtin_name builtin_names[] = {
    {"void", 1, 1},
    {"signed char", 2, 2},
    {"char", 19, 2},
    {"unsigned char", 3, 3},
    {"signed short int", 4, 4},
    {"short", 21, 4},
    {"short int", 23, 4},
    {"signed short", 24, 4},
    {"unsigned short int", 5, 5},
    {"short unsigned int", 5, 5},
    {"unsigned short", 22, 5},
    {"signed long", 6, 6},
    {"int", 16, 6},
    {"long", 20, 6},
    {"long int", 20, 6},
    {"unsigned long", 7, 7},
    {"long unsigned int", 7, 7},
    {"unsigned", 17, 7},
    {"unsigned int", 18, 7},
    {"signed long long", 8, 8},
    {"long long int", 8, 8},
    {"unsigned long long", 9, 9},
    {"long long unsigned int", 9, 9},
    {"float", 10, 10},
    {"double", 11, 11},
    {"long double", 12, 12},
    {"long long double", 13, 13},
};

// For "int" and index 6, both rows have 6 in like, so the result is 16. For "int" and index 4 they
// differ, 4 against 6, and the typedef needs a record of its own. An index or name that isn't in
// the table also gives nothing.
std::optional<uint32_t> builtin_named(std::string_view name, uint32_t index) {
  const auto* given = std::ranges::find(builtin_names, index, &builtin_name::index);
  const auto* named = std::ranges::find(builtin_names, name, &builtin_name::name);
  const auto* none = std::end(builtin_names);
  if (given == none || named == none || given->like != named->like)
    return std::nullopt;
  return named->index;
}

bool is_float_size(uint32_t size) {
  return size >= 4 && size <= 16 && size % 4 == 0;
}

bool counts_from_zero(const debug_enumerators& enumerators) {
  return std::ranges::all_of(enumerators, [&enumerators](const debug_enumerator& each) {
    // The position is computed from the element's address, so the lambda must take its argument by
    // reference. Values 0, 1, 2 pass, 1, 2 don't, and an empty list does.
    return each.value == &each - enumerators.data();
  });
}

}  // namespace

bool ieee_type_writer::push_type(const written_type& type) {
  stack_.push_back({type});
  return true;
}

// Taking a type off the stack counts as using it: a definition that was held back is now written
// to its block. Callers that don't refer to the index use pop_unused_type() instead.
ieee_type_writer::written_type ieee_type_writer::pop_type() {
  const stacked_type top = std::move(stack_.back());
  stack_.pop_back();
  if (!top.unfiled.empty())
    block_for(top.type).append(top.unfiled);
  return top.type;
}

ieee_type_writer::written_type ieee_type_writer::pop_unused_type() {
  stacked_type& top = stack_.back();
  // The index will never be defined, so nothing else may be given it.
  if (top.cached_as)
    derived_types_.erase(*top.cached_as);
  // With the buffer emptied, pop_type() has nothing to write. The index that was taken is skipped,
  // not given out again.
  top.unfiled = {};
  return pop_type();
}

ieee_buffer& ieee_type_writer::block_for(const written_type& type) {
  return type.is_local ? unit_types_ : global_types_;
}

uint32_t ieee_type_writer::begin_definition(ieee_buffer& out, std::string_view name,
                                            uint32_t index) {
  // A nonzero index was reserved by an earlier reference, and the definition must appear under it.
  // The name record goes before the TY record, which refers to it.
  if (index == 0)
    index = next_type_index_++;
  const uint32_t name_index = new_name_index();
  out.nn(name_index, name).ty(index, name_index);
  return index;
}

// Pushes the type, and gives the buffer into which its code and fields go.
ieee_buffer& ieee_type_writer::define_type(written_type type, std::string_view name) {
  ieee_buffer& out = block_for(type);
  type.index = begin_definition(out, name, type.index);
  push_type(type);
  return out;
}

// Likewise, but writes the code too. Null when the type has been defined before.
ieee_buffer* ieee_type_writer::derive_type(written_type type, const derivation& from) {
  if (!type.is_local) {
    // The table entry predicts the index that define_type() is about to take. This holds only if
    // type.index is 0 and nothing else takes an index in between. Local types skip the table,
    // because a definition in one unit's block is of no use to another unit.
    const auto [known, is_new] = derived_types_.try_emplace(from, next_type_index_);
    if (!is_new) {
      type.index = known->second;
      push_type(type);
      return nullptr;
    }
  }
  return &define_type(type).number(from.code);
}

ieee_buffer ieee_type_writer::finish_global_types() {
  // Tags that were used but never defined are completed first, as this may add the first global
  // type and so decide whether there is a block at all.
  tags_.traverse([this](const tag_entry& entry) { define_missing_tags(entry); });
  ieee_buffer block;
  if (global_types_.empty())
    return block;
  // The block is closed by a type that nothing uses.
  define_type({}).number(ieee::pointer_code).number(ieee::builtin_void_pointer);
  block.bb(ieee::global_types_block, "").append(global_types_).be();
  return block;
}

bool ieee_type_writer::empty_type() {
  return push_type({ieee::builtin_unknown});
}

bool ieee_type_writer::void_type() {
  return push_type({ieee::builtin_void});
}

bool ieee_type_writer::int_type(uint32_t size, signedness sign) {
  constexpr uint32_t signed_builtins[] = {ieee::builtin_signed_char, ieee::builtin_signed_short,
                                          ieee::builtin_signed_long,
                                          ieee::builtin_signed_long_long};
  if (!std::has_single_bit(size) || size > 8) {
    complain("IEEE unsupported integer type size %u\n", size);
    return false;
  }
  const bool is_unsigned = sign == signedness::is_unsigned;
  // The array is indexed by the logarithm of the size, and the unsigned type follows the signed
  // one: 4 unsigned gives entry 2, signed long, plus 1. A size of 0 has no single bit and was
  // rejected above, so the logarithm is defined.
  return push_type({signed_builtins[oxl_log2(size)] + (is_unsigned ? 1 : 0), size, is_unsigned});
}

bool ieee_type_writer::bool_type(uint32_t size) {
  return int_type(size, signedness::is_unsigned);
}

bool ieee_type_writer::float_type(uint32_t size) {
  if (!is_float_size(size)) {
    complain("IEEE unsupported float type size %u\n", size);
    return false;
  }
  // Sizes 4, 8, 12 and 16 select the built-in type at offset 0, 1, 2 and 3.
  return push_type({ieee::builtin_float + size / 4 - 1, size});
}

bool ieee_type_writer::complex_type(uint32_t size) {
  if (!is_float_size(size)) {
    complain("IEEE unsupported complex type size %u\n", size);
    return false;
  }
  const auto code = size == 4 ? ieee::complex_code : ieee::double_complex_code;
  // The given size is that of one part, so 8 makes a type of 16 bytes. The empty id fills the name
  // field that the reader skips.
  if (ieee_buffer* out = derive_type({.size = 2 * size}, {code}))
    out->id("");
  return true;
}

bool ieee_type_writer::push_enum(uint32_t index) {
  return push_type({.index = index, .is_unsigned = true});
}

void ieee_type_writer::define_enum(written_type type, std::string_view tag,
                                   const debug_enumerators* enumerators) {
  type.is_unsigned = true;
  ieee_buffer& out = define_type(type, tag);
  // The simple form leaves the values out, as the reader counts them from zero. Enumerators 0, 1
  // fit it; 1, 2 need the other form, with a value after each name. An enum without enumerators is
  // written as a simple one with no names.
  const bool is_simple = !enumerators || counts_from_zero(*enumerators);
  if (is_simple)
    out.number(ieee::simple_enum_code).number(word_size);
  else
    out.number(ieee::enum_code);
  if (!enumerators)
    return;
  for (const debug_enumerator& enumerator : *enumerators) {
    out.id(enumerator.name);
    if (!is_simple)
      out.number(enumerator.value);
  }
}

// Only a tagged enum can lack its enumerators.
bool ieee_type_writer::enum_type(optional_name tag, const debug_enumerators* enumerators) {
  if (!tag) {
    // Untagged enums are shared by content. As in derive_type(), the index stored here is the one
    // that define_enum() must take next.
    const auto [known, is_new] = untagged_enums_.try_emplace(*enumerators, next_type_index_);
    if (!is_new)
      return push_enum(known->second);
    define_enum({}, "", enumerators);
    return true;
  }
  enum_entry& known = tagged_enums_[*tag];
  if (known.is_defined && same_enumerators(known.enumerators, enumerators))
    return push_enum(known.index);
  // The tag already belongs to a different global enum. This one becomes local to the unit, and
  // the entry keeps describing the global one.
  if (known.is_defined) {
    define_enum({.is_local = true}, *tag, enumerators);
    return true;
  }
  define_enum({.index = known.index}, *tag, enumerators);
  // define_enum() has pushed the type, so the top of the stack holds its final index, whether
  // reserved or new. The entry keeps the pointer to the enumerators for later comparisons, so they
  // must stay alive.
  known = {stack_.back().type.index, true, enumerators};
  return true;
}

bool ieee_type_writer::refer_to_enum(std::string_view tag) {
  enum_entry& known = tagged_enums_[tag];
  // An enum may be referred to before it is defined. The index reserved here is the one under
  // which enum_type() later writes the definition.
  if (known.index == 0)
    known.index = next_type_index_++;
  return push_enum(known.index);
}

bool ieee_type_writer::pointer_type() {
  const written_type target = pop_type();
  // Pointers to the low built-in types are built in as well, at a fixed distance, and need no
  // record.
  if (target.index < ieee::builtin_pointer_offset)
    return push_type({.index = target.index + ieee::builtin_pointer_offset, .is_unsigned = true});
  const written_type pointer{.size = word_size, .is_unsigned = true, .is_local = target.is_local};
  if (ieee_buffer* out = derive_type(pointer, {ieee::pointer_code, target.index}))
    out->number(target.index);
  return true;
}

bool ieee_type_writer::reference_type() {
  pointer_type();
  // The record is the same as a pointer's; only the entry on the stack knows that it is a
  // reference.
  stack_.back().type.is_reference = true;
  return true;
}

bool ieee_type_writer::function_type(argument_shape arguments) {
  stacked_type function{.type = {.is_unsigned = true}};
  const auto pop_operand = [&] {
    const written_type operand = pop_type();
    function.type.is_local = function.type.is_local || operand.is_local;
    return operand.index;
  };
  std::vector<uint32_t> indexes(arguments.count.value_or(0));
  // The last argument is on top of the stack, so the list is filled from the back: with int below
  // char, char goes to place 1 and int to place 0. The return type lies below them all and is
  // popped last. Any local operand makes the function local.
  std::generate(indexes.rbegin(), indexes.rend(), pop_operand);
  // A trailing pointer to void marks "...", which the reader's read_arguments() turns back into
  // varargs.
  if (arguments.count && arguments.varargs)
    indexes.push_back(ieee::builtin_void_pointer);
  const uint32_t return_index = pop_operand();

  // Only global functions with unknown arguments are shared, so the return type is enough as a
  // key. cached_as remembers that key, so that pop_unused_type() can withdraw it.
  if (!arguments.count && !function.type.is_local) {
    function.cached_as = derivation{ieee::procedure_code, return_index};
    const auto [known, is_new] = derived_types_.try_emplace(*function.cached_as, next_type_index_);
    if (!is_new)
      return push_type({.index = known->second, .is_unsigned = true});
  }
  // The index is taken now, but the text stays with the stack entry until pop_type() files it or
  // pop_unused_type() drops it.
  ieee_buffer& out = function.unfiled;
  function.type.index = begin_definition(out, "");
  out.procedure(procedure_type_attributes, return_index);
  out.arguments(arguments.count ? indexes.size() : ieee::unknown_argument_count, indexes);
  stack_.push_back(std::move(function));
  return true;
}

bool ieee_type_writer::method_type(bool has_domain, argument_shape arguments) {
  if (has_domain)
    pop_unused_type();
  return function_type(arguments);
}

bool ieee_type_writer::range_type(debug_bounds bounds) {
  // Only the size and sign of the base go into the record, not its index, so the base itself
  // counts as unused.
  const written_type base = pop_unused_type();
  ieee_buffer& out =
      define_type({.size = base.size, .is_unsigned = base.is_unsigned, .is_local = base.is_local});
  out.number(ieee::range_code).number(bounds.lower).number(bounds.upper);
  out.number(base.is_unsigned ? 0 : 1).number(base.size);
  return true;
}

bool ieee_type_writer::array_type(debug_bounds bounds, bool) {
  // The index type is on top, above the element type. It isn't mentioned in the record.
  pop_unused_type();
  const written_type element = pop_type();
  // Bounds that don't ascend, such as 0 and 0, count as one element. The size isn't written; it
  // serves types built from this one.
  const uint64_t length = bounds.lower < bounds.upper ? bounds.length() : 1;
  const written_type array{.size = static_cast<uint32_t>(element.size * length),
                           .is_local = element.is_local};
  const auto code = bounds.lower == 0 ? ieee::zero_based_array_code : ieee::bounded_array_code;
  if (ieee_buffer* out = derive_type(array, {code, element.index, bounds})) {
    out->number(element.index);
    if (bounds.lower != 0)
      out->number(bounds.lower);
    out->number(static_cast<uint64_t>(bounds.upper) + 1);
  }
  return true;
}

bool ieee_type_writer::set_type(bool) {
  const written_type element = pop_type();
  ieee_buffer& out = define_type({.is_unsigned = true, .is_local = element.is_local});
  out.number(ieee::set_code).number(word_size).number(element.index);
  return true;
}

// The format has no pointers to members, which are plain offsets.
bool ieee_type_writer::offset_type() {
  pop_type();
  pop_type();
  return int_type(word_size, signedness::is_unsigned);
}

bool ieee_type_writer::qualified_type(ieee::qualifier qualifier) {
  const written_type target = pop_type();
  const written_type qualified{
      .size = target.size, .is_unsigned = target.is_unsigned, .is_local = target.is_local};
  // The qualifier is part of the key, so const and volatile forms of one type get separate
  // indexes.
  const derivation from{
      .code = ieee::qualifier_code, .operand_index = target.index, .qualifier = qualifier};
  if (ieee_buffer* out = derive_type(qualified, from))
    out->number(qualifier).number(target.index);
  return true;
}

bool ieee_type_writer::const_type() {
  return qualified_type(ieee::const_qualifier);
}

bool ieee_type_writer::volatile_type() {
  return qualified_type(ieee::volatile_qualifier);
}

bool ieee_type_writer::typedef_type(std::string_view name) {
  const auto found = typedefs_.find(name);
  // A name with several meanings yields the one that was given last.
  return found == typedefs_.end() ? empty_type() : push_type(found->second.current);
}

// Uses of the name refer to the type that it names, not to the typedef's own index.
bool ieee_type_writer::typdef(std::string_view name) {
  written_type type = stack_.back().type;
  // If the name is that of an equivalent built-in type, its index replaces the one on the stack,
  // also as the key in by_index.
  const std::optional<uint32_t> builtin = builtin_named(name, type.index);
  type.index = builtin.value_or(type.index);
  type.name = name;

  typedef_entry& entry = typedefs_[name];
  const auto [known, is_new] = entry.by_index.try_emplace(type.index, type);
  // A global typedef of the same target needs no second record. A local one falls through and is
  // written again, as its earlier record may lie in another unit's block.
  if (!is_new && !known->second.is_local) {
    entry.current = known->second;
    pop_unused_type();
    return true;
  }
  // The first target of a name may be global; any further one makes the typedef local. If T names
  // int and later char, by_index then has two entries and the second T goes to the unit's own
  // types.
  type.is_local = type.is_local || entry.by_index.size() > 1;
  known->second = type;
  entry.current = type;

  // Popping comes before the typedef's record, so that a procedure type that was held back is
  // written ahead of the typedef that refers to it.
  pop_type();
  if (!builtin) {
    ieee_buffer& out = block_for(type);
    begin_definition(out, name);
    out.number(ieee::typedef_code).number(type.index);
  }
  return true;
}

bool ieee_type_writer::tag(std::string_view) {
  // The tag needs no record of its own here; for an enum, define_enum() has already written it as
  // the name of the definition.
  pop_type();
  return true;
}

bool ieee_type_writer::typed_constant(std::string_view, uint64_t) {
  // The constant isn't written, so its type must not be either.
  pop_unused_type();
  return true;
}

}  // namespace marlkit::debuginfo
