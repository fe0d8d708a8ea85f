// Where in the source the assembler is. The tracker owns every file name that a place can refer
// to, so a place is two small numbers and stays valid for the whole assembly.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace marlkit::qs {

// Equal names have equal ids.
enum class file_id : uint32_t { none = 0 };

struct source_place {
  file_id file = file_id::none;
  uint32_t line = 0;

  bool has_file() const { return file != file_id::none; }
  bool operator==(const source_place&) const = default;
};

class source_tracker {
 public:
  static constexpr int32_t no_line = -1;

  // The physical place is the one really being read; the logical one is what line directives
  // claim. The input stack saves and restores both around includes and expansions.
  struct state {
    source_place physical;
    file_id logical_file = file_id::none;
    int32_t logical_line = no_line;
    bool counts_lines = true;  // text served from memory stays on the line that produced it
  };

  state now;

  source_tracker();

  // The place that messages, fragments and fixups carry.
  source_place where() const {
    if (now.logical_file != file_id::none && now.logical_line >= 0)
      return {now.logical_file, static_cast<uint32_t>(now.logical_line)};
    return now.physical;
  }

  // The logical file even when no logical line is known, else the physical one.
  file_id current_file() const {
    return now.logical_file != file_id::none ? now.logical_file : now.physical.file;
  }

  // Empty for file_id::none.
  const std::string& file_name(file_id file) const { return names_[static_cast<size_t>(file)]; }
  file_id intern(std::string_view name);

  bool seen_at_least_1_file() const { return now.physical.has_file(); }

  void bump_line_counters() {
    if (!now.counts_lines)
      return;
    ++now.physical.line;
    if (now.logical_line >= 0 && now.logical_line < INT32_MAX)
      ++now.logical_line;
  }

  // A negative line leaves the logical line alone.
  void new_logical_line(int32_t line);
  // Returns whether the logical file changed.
  bool new_logical_file(std::string_view name);
  void return_to_physical_place();

 private:
  std::deque<std::string> names_;
  std::unordered_map<std::string_view, file_id> ids_;
};

}  // namespace marlkit::qs
