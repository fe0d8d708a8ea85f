// The trees of script expressions. An `exp_builder` makes them, and they last for the whole link.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "linker/script_position.h"

namespace marlkit {
struct section_record;
}

namespace marlkit::vk {

enum class unary_op { negate, logical_not, complement, absolute, align, next, data_segment_end };

enum class binary_op {
  add,
  subtract,
  multiply,
  divide,
  remainder,
  bit_and,
  bit_or,
  bit_xor,
  shift_left,
  shift_right,
  less,
  less_equal,
  greater,
  greater_equal,
  equal,
  not_equal,
  logical_and,
  logical_or,
  align,
  max,
  min,
  data_segment_align,
  data_segment_relro_end,  // The address on the left, the offset on the right.
  segment_start,           // The default on the left, the segment's name on the right.
};

// What is asked about a name.
enum class name_op {
  symbol,
  defined,
  sizeof_headers,
  addr,
  loadaddr,
  size_of,
  align_of,
  origin,
  length,
  constant,
};

inline constexpr std::string_view location_counter = ".";

struct exp_node;

struct exp_number {
  uint64_t value;
  std::string_view digits;  // Of a constant written with 0x, which may be wider than `value`.
};

// A place in an input section.
struct exp_relative {
  section_record* section;
  uint64_t offset;
};

struct exp_name {
  name_op op;
  std::string_view name;  // Empty for SIZEOF_HEADERS.
};

struct exp_unary {
  unary_op op;
  exp_node* operand;
};

struct exp_binary {
  binary_op op;
  exp_node* left;
  exp_node* right;
};

struct exp_trinary {
  exp_node* condition;
  exp_node* if_true;
  exp_node* if_false;
};

// A PROVIDE becomes `provided` once it has defined its symbol, and then keeps it up to date.
enum class assignment_form { plain, provide, provided };
enum class provide_visibility { visible, hidden };

struct exp_assignment {
  assignment_form form;
  std::string_view destination;
  exp_node* source;
  provide_visibility visibility = provide_visibility::visible;

  bool sets_dot() const { return destination == location_counter; }
};

struct exp_assertion {
  exp_node* condition;
  std::string_view message;
};

struct exp_node {
  using content_type = std::variant<exp_number, exp_relative, exp_name, exp_unary, exp_binary,
                                    exp_trinary, exp_assignment, exp_assertion>;

  // The node's content when it is a `Content`, else null.
  template <typename Content>
  const Content* as() const {
    return std::get_if<Content>(&content);
  }

  // Calls `action` with each direct subtree, from left to right.
  void for_each_operand(const auto& action) const {
    if (const auto* unary = as<exp_unary>()) {
      action(*unary->operand);
    } else if (const auto* binary = as<exp_binary>()) {
      action(*binary->left);
      action(*binary->right);
    } else if (const auto* trinary = as<exp_trinary>()) {
      action(*trinary->condition);
      action(*trinary->if_true);
      action(*trinary->if_false);
    } else if (const auto* assignment = as<exp_assignment>()) {
      action(*assignment->source);
    } else if (const auto* assertion = as<exp_assertion>()) {
      action(*assertion->condition);
    }
  }

  content_type content;
  script_position position;
  unsigned depth = 1;  // Bounded, so that recursion over a tree is safe.
};

// Bytes that are repeated to fill a gap. Empty stands for "none given".
using fill_pattern = std::span<const uint8_t>;

}  // namespace marlkit::vk
