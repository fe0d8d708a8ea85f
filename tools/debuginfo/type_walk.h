// The half of the write walk that sends types to a writer, operands first.
#pragma once

#include <cstdint>

#include "tools/debuginfo/class_ids.h"
#include "tools/debuginfo/writer_ops.h"

namespace marlkit::debuginfo {

// One object serves one write pass.
class type_walk {
 public:
  type_walk(debug_write_counters& counters, debug_writer_ops& writer)
      : writer_(writer), mark_(++counters.mark), class_ids_(counters.class_id) {}

  // The type of a variable, a member or the like.
  [[nodiscard]] bool write_use(debug_type type) { return write_declared(type, nullptr); }

  // What a typedef name or a tag stands for. From here on the name goes as a reference.
  [[nodiscard]] bool write_definition(debug_type name) { return write_declared(name, name); }

 private:
  bool write_declared(debug_type type, debug_type defining);
  bool write(debug_type type, debug_type defining = nullptr);
  bool is_reference(debug_type type, debug_type defining) const;
  bool write_reference(debug_type name);
  bool write_by_kind(debug_type type, debug_type defining);
  bool write_function(debug_type type);
  bool write_aggregate(debug_type type, optional_name tag);
  bool write_class(debug_type type, const aggregate_head& head);
  bool write_fields(const debug_class_record& record);
  bool write_method(const debug_method_record& method);
  bool set_mark(uint32_t& mark);

  debug_writer_ops& writer_;
  uint32_t mark_;
  class_id_table class_ids_;
  uint32_t progress_ = 1;  // grows whenever a name or a body is marked
  int depth_ = 0;
  int body_depth_ = 0;
  unsigned declaration_nodes_ = 0;
};

}  // namespace marlkit::debuginfo
