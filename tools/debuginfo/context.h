// The format-neutral picture of one file's debugging information: units, source files, names,
// functions, blocks and line numbers. Readers build it in program order; debug_write walks it.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "support/name_map.h"
#include "tools/debuginfo/type_store.h"

namespace marlkit::debuginfo {

// The end of a block that was never closed.
constexpr uint64_t unknown_address = ~uint64_t{0};

enum debug_object_kind {
  DEBUG_OBJECT_TYPE,
  DEBUG_OBJECT_TAG,
  DEBUG_OBJECT_VARIABLE,
  DEBUG_OBJECT_FUNCTION,
  DEBUG_OBJECT_INT_CONSTANT,
  DEBUG_OBJECT_FLOAT_CONSTANT,
  DEBUG_OBJECT_TYPED_CONSTANT,
};

enum debug_linkage {
  DEBUG_LINK_AUTOMATIC,
  DEBUG_LINK_LOCAL,
  DEBUG_LINK_GLOBAL,
  DEBUG_LINK_NONE,
};

enum debug_variable_kind {
  DEBUG_VAR_GLOBAL = 1,
  DEBUG_VAR_FILE_STATIC,
  DEBUG_VAR_LOCAL_STATIC,
  DEBUG_VAR_LOCAL,
  DEBUG_VAR_REGISTER,
};

enum debug_parameter_kind {
  DEBUG_PARAM_STACK = 1,
  DEBUG_PARAM_REGISTER,
  DEBUG_PARAM_REFERENCE,
  DEBUG_PARAM_REFERENCE_REGISTER,
};

constexpr bool is_static(debug_variable_kind kind) {
  return kind == DEBUG_VAR_FILE_STATIC || kind == DEBUG_VAR_LOCAL_STATIC;
}

// Such a variable goes among its file's names, whatever block is open.
constexpr bool belongs_to_file(debug_variable_kind kind) {
  return kind == DEBUG_VAR_GLOBAL || kind == DEBUG_VAR_FILE_STATIC;
}

constexpr bool is_in_register(debug_parameter_kind kind) {
  return kind == DEBUG_PARAM_REGISTER || kind == DEBUG_PARAM_REFERENCE_REGISTER;
}

constexpr bool is_by_reference(debug_parameter_kind kind) {
  return kind == DEBUG_PARAM_REFERENCE || kind == DEBUG_PARAM_REFERENCE_REGISTER;
}

struct debug_function_record;

// One name. Its kind says which of the fields after `linkage` mean anything.
struct debug_object_entry {
  std::string_view name;
  debug_object_kind kind;
  debug_linkage linkage = DEBUG_LINK_NONE;
  debug_variable_kind variable_kind = DEBUG_VAR_GLOBAL;
  debug_type type = nullptr;
  uint64_t value = 0;  // a constant, an address, a frame offset or a register number
  double float_value = 0;
  const debug_function_record* function = nullptr;
};

using debug_namespace_list = std::vector<debug_object_entry>;

struct debug_block_record {
  debug_block_record* parent = nullptr;  // null for a function's outermost block
  uint64_t start = 0;
  uint64_t end = unknown_address;
  std::vector<const debug_block_record*> children;
  debug_namespace_list locals;
};

struct debug_parameter {
  std::string_view name;
  debug_type type;
  debug_parameter_kind kind;
  uint64_t value;
};

struct debug_function_record {
  debug_type return_type = nullptr;
  std::vector<debug_parameter> parameters;
  debug_block_record body;
};

struct debug_source_file {
  std::string_view name;
  size_t rank = 0;  // its place among the files of all units
  debug_namespace_list globals;
};

struct debug_line {
  const debug_source_file* file;
  uint64_t number;
  uint64_t address;
};

struct debug_comp_unit {
  std::vector<const debug_source_file*> files;  // the main file first
  std::vector<debug_line> lines;
};

// What one write pass leaves for the next, so that old marks and class ids read as stale.
struct debug_write_counters {
  uint32_t mark = 0;
  uint32_t class_id = 0;
};

// An operation that is out of place says so on the standard error stream, changes nothing and
// answers false or null. One that lacks a name or a type does the same without a word.
class debug_context : public debug_type_store {
 public:
  void set_filename(std::string_view name);
  [[nodiscard]] bool start_source(std::string_view name);

  [[nodiscard]] bool record_function(std::string_view name, debug_type return_type,
                                     debug_linkage linkage, uint64_t address);
  [[nodiscard]] bool record_parameter(optional_name name, debug_type type,
                                      debug_parameter_kind kind, uint64_t value);
  [[nodiscard]] bool start_block(uint64_t address);
  [[nodiscard]] bool end_block(uint64_t address);
  [[nodiscard]] bool end_function(uint64_t address);
  [[nodiscard]] bool record_line(uint64_t number, uint64_t address);

  // The model has no place for these three: they always fail.
  [[nodiscard]] static bool start_common_block();
  [[nodiscard]] static bool end_common_block();
  [[nodiscard]] static bool record_label();

  [[nodiscard]] bool record_variable(optional_name name, debug_type type, debug_variable_kind kind,
                                     uint64_t value);
  [[nodiscard]] bool record_int_const(optional_name name, uint64_t value);
  [[nodiscard]] bool record_float_const(optional_name name, double value);
  [[nodiscard]] bool record_typed_const(optional_name name, debug_type type, uint64_t value);

  // Typedef names and tags belong to the current file, whatever block is open.
  debug_type name_type(std::string_view name, debug_type type);
  debug_type tag_type(std::string_view name, debug_type type);
  debug_type make_undefined_tagged_type(std::string_view name, debug_type_kind kind);

  // Of several with one name, the first in the order of the files wins. Typedef names are sought
  // in the current unit, tags in all units.
  debug_type find_named_type(std::string_view name) const;
  debug_type find_tagged_type(std::string_view name) const;

  const std::vector<debug_comp_unit>& units() const { return units_; }

  debug_write_counters write_counters;

 private:
  struct indexed_type {
    debug_type type;
    size_t file_rank;
  };
  using type_index = name_map<indexed_type>;

  void switch_to_file(std::string_view name);
  debug_namespace_list& current_namespace();
  bool add_to_current_namespace(const debug_object_entry& entry);
  debug_type add_type_name(debug_type_kind kind, std::string_view name, debug_type type);

  std::vector<debug_comp_unit> units_;
  std::deque<debug_source_file> files_;
  std::deque<debug_function_record> functions_;
  std::deque<debug_block_record> nested_blocks_;

  debug_source_file* current_file_ = nullptr;  // null until the first unit starts
  debug_function_record* current_function_ = nullptr;
  debug_block_record* current_block_ = nullptr;

  name_map<debug_source_file*> unit_files_;
  type_index unit_typedefs_;
  type_index tags_;
};

}  // namespace marlkit::debuginfo
