// What the IEEE-695 reader knows between records, and the readers of the kinds of record.
// The readers leave their verdict in the input's sticky state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/debuginfo/context.h"
#include "tools/debuginfo/ieee/codes.h"
#include "tools/debuginfo/ieee/input.h"

namespace marlkit::debuginfo {

// References are written as pointers, and only a later C++ record tells them apart. So a pointer
// that may turn out to be one is reached through a slot, whose type can be replaced.

struct ieee_reader_var {
  enum class role { unknown, external, global, file_static, local, function };

  std::string_view name;
  debug_type type = nullptr;
  debug_type_slot* reference_slot = nullptr;
  role kind = role::unknown;
};

// The names that NN records have introduced.
class ieee_variable_table {
 public:
  ieee_reader_var& define(uint64_t index, std::string_view name);
  ieee_reader_var* find(uint64_t index);
  const ieee_reader_var& at(uint64_t index) const { return by_index_.at(index); }
  const std::set<uint64_t>& indexes_of(std::string_view name) const;
  const ieee_reader_var* first_named(std::string_view name) const;

 private:
  std::unordered_map<uint64_t, ieee_reader_var> by_index_;
  std::unordered_map<std::string_view, std::set<uint64_t>> indexes_by_name_;
  std::set<uint64_t> no_indexes_;
};

struct ieee_reader_type {
  debug_type type = nullptr;
  debug_type_slot* forward_slot = nullptr;       // of a type that was used before its definition
  std::vector<debug_type_slot*> argument_slots;  // null for those that are no pointers
  uint32_t bitsize = 0;                          // of a bit-field type
};

struct ieee_reader_tag {
  debug_type type = nullptr;
  debug_type_slot* slot = nullptr;  // holds the struct, until a C++ record makes it a class
  std::unordered_map<std::string_view, debug_type_slot*> field_slots;
};

struct ieee_reader_block {
  uint8_t kind = 0;
  std::string_view name;
  std::optional<uint64_t> function_type;  // the index, if it is a defined type

  bool is_lexical() const { return kind == ieee::local_function_block && name.empty(); }
  bool is_function() const {
    return kind == ieee::global_function_block ||
           (kind == ieee::local_function_block && !name.empty());
  }
  bool holds_cxx_records() const {
    return kind == ieee::local_function_block && is_function() &&
           ieee::cxx_procedure.starts_with(name);
  }
};

class ieee_reader_state {
 public:
  ieee_reader_state(debug_context& model, const ieee_module& file, byte_span records)
      : context(model), source(file), input(file, records) {}

  // A unit starts out with the global types, and may define their indexes anew for itself.
  void start_local_types();
  void end_global_types();
  ieee_reader_type& defined_type(uint64_t index);

  // Null after a failure. `position` is where a message points.
  debug_type type_at(uint64_t index, size_t position);
  debug_type read_type_index();

  // Gives an indirect type for a pointer, and sets the slot. Other types pass unchanged.
  debug_type through_slot_if_pointer(debug_type type, debug_type_slot*& slot);

  debug_context& context;
  const ieee_module& source;
  ieee_input input;
  std::vector<ieee_reader_block> blocks;
  ieee_variable_table variables;
  ieee_variable_table global_variables;
  std::unordered_map<std::string_view, ieee_reader_tag> tags;  // the newest of each name

 private:
  using type_table = std::unordered_map<uint64_t, ieee_reader_type>;

  debug_type make_builtin_type(uint64_t index, size_t position);

  type_table unit_types_;
  type_table global_types_;
  std::array<debug_type, ieee::BUILTIN_TYPE_COUNT> builtins_{};
};

// Each starts behind the record's code.
void parse_ieee_ty(ieee_reader_state& state);
void parse_ieee_atn(ieee_reader_state& state);
// The `count` ASN and ATN65 records of a piece of C++ information.
void ieee_read_cxx_misc(ieee_reader_state& state, uint64_t count);
// A class definition, behind its category.
void ieee_read_cxx_class(ieee_reader_state& state, uint64_t count);

// Takes records off a count, which a damaged file may have made too small.
constexpr void count_off(uint64_t& left, uint64_t records) {
  left -= left < records ? left : records;
}

}  // namespace marlkit::debuginfo
