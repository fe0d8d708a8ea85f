// The types of the debugging-information model and the questions that can be asked of them.
// Every node and record is owned by a debug_type_store; names are views that outlive the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace marlkit::debuginfo {

// Having no name is not the same as having an empty one.
using optional_name = std::optional<std::string_view>;

enum debug_type_kind {
  DEBUG_KIND_ILLEGAL,
  DEBUG_KIND_INDIRECT,
  DEBUG_KIND_VOID,
  DEBUG_KIND_INT,
  DEBUG_KIND_FLOAT,
  DEBUG_KIND_COMPLEX,
  DEBUG_KIND_BOOL,
  DEBUG_KIND_STRUCT,
  DEBUG_KIND_UNION,
  DEBUG_KIND_CLASS,
  DEBUG_KIND_UNION_CLASS,
  DEBUG_KIND_ENUM,
  DEBUG_KIND_POINTER,
  DEBUG_KIND_FUNCTION,
  DEBUG_KIND_REFERENCE,
  DEBUG_KIND_RANGE,
  DEBUG_KIND_ARRAY,
  DEBUG_KIND_SET,
  DEBUG_KIND_OFFSET,
  DEBUG_KIND_METHOD,
  DEBUG_KIND_CONST,
  DEBUG_KIND_VOLATILE,
  DEBUG_KIND_NAMED,
  DEBUG_KIND_TAGGED,
};

enum debug_visibility {
  DEBUG_VISIBILITY_PUBLIC,
  DEBUG_VISIBILITY_PROTECTED,
  DEBUG_VISIBILITY_PRIVATE,
  DEBUG_VISIBILITY_IGNORE,
};

enum class signedness { is_signed, is_unsigned };

struct debug_type_node;
using debug_type = debug_type_node*;

// The place of a type that a reader has seen mentioned and may define later.
struct debug_type_slot {
  debug_type type = nullptr;
};

struct debug_field_record {
  std::string_view name;
  debug_type type = nullptr;
  debug_visibility visibility = DEBUG_VISIBILITY_PUBLIC;
  uint32_t bitpos = 0;
  uint32_t bitsize = 0;
  optional_name physname = {};  // a static member has this in place of a position

  bool is_static() const { return physname.has_value(); }
};

struct debug_baseclass_record {
  debug_type type = nullptr;
  uint32_t bitpos = 0;
  bool is_virtual = false;
  debug_visibility visibility = DEBUG_VISIBILITY_PUBLIC;
};

struct debug_method_variant_record {
  static constexpr uint64_t static_voffset = ~uint64_t{0};

  std::string_view physname;
  debug_type type = nullptr;
  debug_visibility visibility = DEBUG_VISIBILITY_PUBLIC;
  bool is_const = false;
  bool is_volatile = false;
  uint64_t voffset = 0;
  debug_type context = nullptr;  // the class whose virtual table holds the method

  bool is_static() const { return voffset == static_voffset; }
};

struct debug_method_record {
  std::string_view name;
  std::vector<debug_method_variant_record> variants;
};

// The body of a struct, union or class.
struct debug_class_record {
  std::vector<debug_field_record> fields;
  std::vector<debug_baseclass_record> baseclasses;
  std::vector<debug_method_record> methods;
  debug_type vtable_base = nullptr;  // holds the virtual-table pointer; may be the class itself
  uint32_t mark = 0;                 // the write pass that last wrote the body
  uint32_t id = 0;
};

struct debug_enumerator {
  std::string_view name;
  int64_t value = 0;

  auto operator<=>(const debug_enumerator&) const = default;
};
using debug_enumerators = std::vector<debug_enumerator>;

// Null stands for an enum that is known only by its tag.
inline bool same_enumerators(const debug_enumerators* first, const debug_enumerators* second) {
  return first && second ? *first == *second : first == second;
}

struct debug_argument_list {
  std::vector<debug_type> types;
  bool varargs = false;
};

struct debug_bounds {
  int64_t lower = 0;
  int64_t upper = 0;

  uint64_t length() const {
    return static_cast<uint64_t>(upper) - static_cast<uint64_t>(lower) + 1;
  }
  auto operator<=>(const debug_bounds&) const = default;
};

struct indirect_payload {
  const debug_type_slot* slot;
  optional_name tag;
};

// Pointers, references, const and volatile.
struct target_payload {
  debug_type target;
};

// Functions and methods.
struct function_payload {
  debug_type return_type;
  debug_type domain;                     // the class of a method, when known
  const debug_argument_list* arguments;  // null when unknown
};

struct range_payload {
  debug_type base;
  debug_bounds bounds;
};

struct array_payload {
  debug_type element;
  debug_type index;
  debug_bounds bounds;
  bool is_string;
};

struct set_payload {
  debug_type element;
  bool is_bitstring;
};

struct offset_payload {
  debug_type base;
  debug_type target;
};

// Typedef names and tags.
struct name_payload {
  std::string_view name;
  debug_type type;
  uint32_t mark = 0;  // the write pass that last defined the name
};

struct debug_type_node {
  // A struct, union, class or enum that is known only by its tag has no payload.
  using payload_type =
      std::variant<std::monostate, signedness, indirect_payload, debug_class_record*,
                   const debug_enumerators*, target_payload, function_payload, range_payload,
                   array_payload, set_payload, offset_payload, name_payload>;

  debug_type_kind kind = DEBUG_KIND_ILLEGAL;
  uint32_t size = 0;             // in bytes; 0 when unknown
  debug_type pointer = nullptr;  // the one pointer type to this type, once asked for
  payload_type payload;
  uint32_t visit = 0;  // non-zero while the write walk is inside this node
  uint32_t index = 0;  // its place among the nodes of its store, for tables kept beside them

  template <typename Payload>
  Payload& as() {
    return std::get<Payload>(payload);
  }

  bool is_name() const { return kind == DEBUG_KIND_NAMED || kind == DEBUG_KIND_TAGGED; }

  debug_class_record* class_record() const {
    const auto* record = std::get_if<debug_class_record*>(&payload);
    return record ? *record : nullptr;
  }

  const debug_enumerators* enumerators() const {
    const auto* record = std::get_if<const debug_enumerators*>(&payload);
    return record ? *record : nullptr;
  }
};

// All of the following accept a null type and give the neutral answer for it.

// Follows filled slots only. Null for an empty slot or a circle of slots.
debug_type debug_follow_slots(debug_type type);

// Likewise, but passes typedef names too.
debug_type debug_follow_typedefs(debug_type type);

// Follows slots, typedef names and tags. An empty slot's node is its own real type; a circle is
// reported and gives null.
debug_type debug_get_real_type(debug_type type);

debug_type_kind debug_get_type_kind(debug_type type);
optional_name debug_get_type_name(debug_type type);
uint32_t debug_get_type_size(debug_type type);
debug_type debug_get_return_type(debug_type type);
const debug_argument_list* debug_get_parameter_types(debug_type type);
debug_type debug_get_target_type(debug_type type);
const std::vector<debug_field_record>* debug_get_fields(debug_type type);

// The type of the first field of `scope` whose type has that name: how a nested class is found.
debug_type find_field_type_named(debug_type scope, std::string_view name);

// Sets the size, with a warning when it replaces another one.
void debug_record_type_size(debug_type type, uint32_t size);

}  // namespace marlkit::debuginfo
