/*
 * Sends one type to a writer in postfix order: operands first, then the call that combines them.
 * The walk recurses through write(), which picks a reference, an empty type or a full spelling.
 * Names and class records carry the number of the pass that last marked them, so a marked body is
 * mentioned by its tag afterwards, which also ends the recursion through classes that refer to
 * themselves. A false from the writer or from a limit goes straight up and stops the walk.
 */
#include "tools/debuginfo/type_walk.h"

#include <algorithm>

#include "support/depth_guard.h"
#include "support/temporary_setting.h"
#include "tools/debuginfo/complain.h"

namespace marlkit::debuginfo {
namespace {

// Bounds nested write() calls. Unlike the node count, the depth does not restart for a member's
// type, so nesting through class bodies counts too.
constexpr int max_type_depth = 2048;

// Each level indents all that is inside it, so the output grows with the square of this.
constexpr int max_body_depth = 400;

// Unnamed types are spelled out at every use, so a few lines of input can describe a declaration
// of astronomical length.
constexpr unsigned max_declaration_nodes = 1 << 15;

bool is_class(debug_type_kind kind) {
  return kind == DEBUG_KIND_CLASS || kind == DEBUG_KIND_UNION_CLASS;
}

aggregate_form form_of(debug_type_kind kind) {
  return kind == DEBUG_KIND_STRUCT || kind == DEBUG_KIND_CLASS ? aggregate_form::is_struct
                                                               : aggregate_form::is_union;
}

// Below a typedef name nothing is being defined, so whatever gets here is a tag.
optional_name tag_of(debug_type defining) {
  return defining ? optional_name(defining->as<name_payload>().name) : std::nullopt;
}

}  // namespace

// False when it was set already.
bool type_walk::set_mark(uint32_t& mark) {
  if (mark == mark_)
    return false;
  // Every new mark must advance progress_, because write() takes an unchanged value to mean that
  // nothing on the way can cut the recursion.
  mark = mark_;
  ++progress_;
  return true;
}

bool type_walk::write_declared(debug_type type, debug_type defining) {
  // A member's type is written while its class is still open, so it needs a count of its own. A
  // struct with 40000 int members passes, since each member counts one node.
  const temporary_setting fresh_count(declaration_nodes_, 0);
  return write(type, defining);
}

bool type_walk::write(debug_type type, debug_type defining) {
  const depth_guard guard(depth_, max_type_depth);
  // Null types count as well, as the test for them comes later. Node 32769 of one declaration
  // fails the walk.
  if (guard.too_deep() || ++declaration_nodes_ > max_declaration_nodes)
    return false;
  if (!type)
    return writer_.empty_type();
  if (is_reference(type, defining))
    return write_reference(type);
  // Marking comes before the target is entered, so that a use of the name inside it becomes a
  // reference, but after is_reference(), which would otherwise take the definition itself for one.
  if (defining)
    set_mark(defining->as<name_payload>().mark);

  // Back at a node with nothing marked on the way, the walk would only repeat itself.
  if (type->visit == progress_)
    return writer_.empty_type();
  const temporary_setting visiting(type->visit, progress_);
  return write_by_kind(type, defining);
}

bool type_walk::is_reference(debug_type type, debug_type defining) const {
  if (!type->is_name())
    return false;
  // A typedef name is spelled out through its target until it is marked in this pass. A tag is a
  // reference everywhere but in its own definition, so it may be mentioned ahead of its body.
  return type->as<name_payload>().mark == mark_ ||
         (type->kind == DEBUG_KIND_TAGGED && type != defining);
}

bool type_walk::write_reference(debug_type name) {
  const std::string_view text = name->as<name_payload>().name;
  if (name->kind == DEBUG_KIND_NAMED)
    return writer_.typedef_type(text);
  debug_type real = debug_get_real_type(name);
  if (!real)
    return writer_.empty_type();
  return writer_.tag_type(text, class_ids_.id_of(real, text), real->kind);
}

bool type_walk::write_by_kind(debug_type type, debug_type defining) {
  // A pointer to a const one-byte int gives int_type(), const_type(), pointer_type(). The && keeps
  // an operator from following an operand that failed.
  switch (type->kind) {
    case DEBUG_KIND_ILLEGAL: break;
    // The name being defined travels through the slot, or the body behind it would lose its tag.
    // An unfilled slot ends as an empty type.
    case DEBUG_KIND_INDIRECT: return write(type->as<indirect_payload>().slot->type, defining);
    case DEBUG_KIND_VOID: return writer_.void_type();
    case DEBUG_KIND_INT: return writer_.int_type(type->size, type->as<signedness>());
    case DEBUG_KIND_FLOAT: return writer_.float_type(type->size);
    case DEBUG_KIND_COMPLEX: return writer_.complex_type(type->size);
    case DEBUG_KIND_BOOL: return writer_.bool_type(type->size);
    case DEBUG_KIND_STRUCT:
    case DEBUG_KIND_UNION:
    case DEBUG_KIND_CLASS:
    case DEBUG_KIND_UNION_CLASS: return write_aggregate(type, tag_of(defining));
    case DEBUG_KIND_ENUM: return writer_.enum_type(tag_of(defining), type->enumerators());
    case DEBUG_KIND_POINTER:
      return write(type->as<target_payload>().target) && writer_.pointer_type();
    case DEBUG_KIND_REFERENCE:
      return write(type->as<target_payload>().target) && writer_.reference_type();
    case DEBUG_KIND_CONST: return write(type->as<target_payload>().target) && writer_.const_type();
    case DEBUG_KIND_VOLATILE:
      return write(type->as<target_payload>().target) && writer_.volatile_type();
    case DEBUG_KIND_FUNCTION:
    case DEBUG_KIND_METHOD: return write_function(type);
    case DEBUG_KIND_RANGE: {
      const auto& range = type->as<range_payload>();
      return write(range.base) && writer_.range_type(range.bounds);
    }
    case DEBUG_KIND_ARRAY: {
      const auto& array = type->as<array_payload>();
      return write(array.element) && write(array.index) &&
             writer_.array_type(array.bounds, array.is_string);
    }
    case DEBUG_KIND_SET: {
      const auto& set = type->as<set_payload>();
      return write(set.element) && writer_.set_type(set.is_bitstring);
    }
    case DEBUG_KIND_OFFSET: {
      const auto& offset = type->as<offset_payload>();
      return write(offset.base) && write(offset.target) && writer_.offset_type();
    }
    case DEBUG_KIND_NAMED: return write(type->as<name_payload>().type);
    case DEBUG_KIND_TAGGED: return write(type->as<name_payload>().type, type);
  }
  complain("%s\n", tr("debug_write_type: illegal type encountered"));
  return false;
}

bool type_walk::write_function(debug_type type) {
  // The order is return type, arguments, then a method's domain. The shape tells the writer how
  // many argument types were sent, for example 2 for (int, char).
  const auto& function = type->as<function_payload>();
  if (!write(function.return_type))
    return false;
  argument_shape shape;
  if (function.arguments) {
    shape = {function.arguments->types.size(), function.arguments->varargs};
    for (debug_type argument : function.arguments->types) {
      if (!write(argument))
        return false;
    }
  }
  if (type->kind == DEBUG_KIND_FUNCTION)
    return writer_.function_type(shape);
  if (function.domain && !write(function.domain))
    return false;
  return writer_.method_type(function.domain != nullptr, shape);
}

bool type_walk::write_aggregate(debug_type type, optional_name tag) {
  const depth_guard guard(body_depth_, max_body_depth);
  if (guard.too_deep())
    return false;
  const aggregate_head head{tag, class_ids_.id_of(type, tag), form_of(type->kind), type->size};
  debug_class_record* record = type->class_record();
  // The mark is set before the fields are written, so a field that points back to this struct gets
  // tag_type() and not a second body.
  if (record && !set_mark(record->mark))
    return writer_.tag_type(tag, head.id, type->kind);
  if (is_class(type->kind))
    return write_class(type, head);
  return writer_.start_struct_type(head) && (!record || write_fields(*record)) &&
         writer_.end_struct_type();
}

bool type_walk::write_class(debug_type type, const aggregate_head& head) {
  const debug_class_record* record = type->class_record();
  if (!record)
    return writer_.start_class_type(head, vtable_holder::none) && writer_.end_class_type();

  vtable_holder vtable = vtable_holder::none;
  // Nodes are compared, so only this very class node counts as self, not a name for it.
  if (record->vtable_base)
    vtable = record->vtable_base == type ? vtable_holder::self : vtable_holder::base;
  // A separate holder is an operand of start_class_type() and has to be written ahead of it.
  if (vtable == vtable_holder::base && !write_use(record->vtable_base))
    return false;
  if (!writer_.start_class_type(head, vtable) || !write_fields(*record))
    return false;
  for (const debug_baseclass_record& base : record->baseclasses) {
    if (!write_use(base.type) || !writer_.class_baseclass(base))
      return false;
  }
  for (const debug_method_record& method : record->methods) {
    if (!write_method(method))
      return false;
  }
  return writer_.end_class_type();
}

bool type_walk::write_fields(const debug_class_record& record) {
  return std::ranges::all_of(record.fields, [this](const debug_field_record& field) {
    return write_use(field.type) &&
           (field.is_static() ? writer_.class_static_member(field) : writer_.struct_field(field));
  });
}

bool type_walk::write_method(const debug_method_record& method) {
  if (!writer_.class_start_method(method.name))
    return false;
  for (const debug_method_variant_record& variant : method.variants) {
    // Context goes first, then the method's type, then the variant. A static variant sends no
    // context even if one is recorded.
    if (variant.context && !variant.is_static() && !write_use(variant.context))
      return false;
    if (!write_use(variant.type))
      return false;
    if (!(variant.is_static() ? writer_.class_static_method_variant(variant)
                              : writer_.class_method_variant(variant)))
      return false;
  }
  return writer_.class_end_method();
}

}  // namespace marlkit::debuginfo
