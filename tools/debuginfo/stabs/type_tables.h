// What STABS type numbers and tag names stand for while one file is being read.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/debuginfo/context.h"

namespace marlkit::debuginfo {

// The main file of a unit is type file 0; each included file takes the next number.
struct stab_type_number {
  int32_t file = 0;
  int32_t index = 0;

  bool operator==(const stab_type_number&) const = default;
};

// Stands in for the number of a type that is defined without one.
constexpr stab_type_number no_type_number{-1, -1};

class stab_type_tables {
 public:
  explicit stab_type_tables(debug_context& context) : context_(context) { start_unit(); }

  void start_unit();

  // An included file is known by its name and a checksum.
  void begin_include(std::string_view name, uint64_t checksum);
  // Gives the name of the include that is now the innermost, if any.
  optional_name end_include();
  // Adds a type file that shares the types of an earlier include. False when there was none.
  [[nodiscard]] bool repeat_include(std::string_view name, uint64_t checksum);

  // Both report a number that is out of range and give null.
  debug_type_slot* find_slot(stab_type_number number);
  // A type that is not defined yet comes as an indirect type, which will see the definition.
  debug_type find_type(stab_type_number number);

  // Likewise for a tag. DEBUG_KIND_ILLEGAL stands for a kind that is not known.
  debug_type find_tagged_type(std::string_view name, debug_type_kind kind);
  void resolve_tag(std::string_view name, debug_type type);
  // Makes a tag without a body of each one that was mentioned and never defined.
  [[nodiscard]] bool define_remaining_tags();

 private:
  static constexpr int builtin_count = 34;

  // The slots of one type file by number. Numbers count up from 1, so nearly all of them index a
  // vector. It grows by bounded steps, and a number far beyond its end goes to a map, so that a
  // large number in a damaged file costs no more than a small one.
  class type_file {
   public:
    debug_type_slot*& operator[](int32_t index);

   private:
    static constexpr size_t growth_step = 1024;

    std::vector<debug_type_slot*> near_;
    std::map<int32_t, debug_type_slot*> far_;  // all at or past the end of `near_`
  };

  struct include_record {
    std::string_view name;
    type_file* types;
    bool has_ended = false;
  };

  struct undefined_tag {
    std::string_view name;
    debug_type_kind kind;
    debug_type_slot* slot;
    debug_type reference;
  };

  type_file& add_type_file();
  debug_type builtin_type(int32_t index);

  debug_context& context_;
  std::deque<type_file> all_files_;
  std::vector<type_file*> unit_files_;
  std::deque<include_record> includes_;
  std::vector<include_record*> open_includes_;
  std::map<std::pair<uint64_t, std::string_view>, const include_record*> newest_includes_;
  std::array<debug_type, builtin_count> builtins_{};
  std::deque<undefined_tag> mentioned_tags_;
  std::unordered_map<std::string_view, undefined_tag*> undefined_tags_;
};

}  // namespace marlkit::debuginfo
