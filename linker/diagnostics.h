// Every message of the linker, the map file's text included, goes through one `diagnostics`.
//
// A format is translated first, then these directives are expanded:
//
//   %A  section, with its group           %P  program name (no argument)
//   %B  file, or the name of one          %R  relocation
//   %C  file, section, offset: source     %S  `position` (no argument)
//       position with function heading    %T  symbol name, demangled
//   %D  the same without the heading      %V  16 hexadecimal digits
//   %G  the same, naming the function     %W  0x and digits, right-aligned
//   %E  library error (no argument)       %v  hexadecimal digits
//   %I  `input_label`                     %s %d %u %ld %lu %%  as in printf
//   %X  marks the link as failed          %F  ends the run after the message
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "linker/options.h"
#include "linker/script_position.h"
#include "objfile/core/object_file.h"
#include "support/source_location.h"

namespace marlkit::vk {

// What %I shows of an input statement.
struct input_label {
  const object_file* file = nullptr;
  std::string_view file_name;
  std::string_view local_name;
};

// One argument of a message. Files and sections may be given by reference or by (null) pointer.
struct message_arg {
  using held = std::variant<std::monostate, uint64_t, std::string_view, const object_file*,
                            const section_record*, const reloc_record*, const input_label*>;

  message_arg(std::nullptr_t) {}
  message_arg(std::integral auto number) : value(static_cast<uint64_t>(number)) {}
  message_arg(std::string_view text) : value(text) {}
  message_arg(const std::string& text) : value(std::string_view(text)) {}
  message_arg(const char* text) : value(std::string_view(text ? text : "")) {}
  message_arg(const object_file* file) : value(file) {}
  message_arg(const object_file& file) : value(&file) {}
  message_arg(const section_record* section) : value(section) {}
  message_arg(const section_record& section) : value(&section) {}
  message_arg(const reloc_record& reloc) : value(&reloc) {}
  message_arg(const input_label& input) : value(&input) {}

  held value;
};

using message_args = std::span<const message_arg>;

// What %V and %W print.
void append_address(std::string& out, uint64_t value);
void append_size(std::string& out, uint64_t value);

// Pads `text` to `width` columns. One that would leave less than two blanks gets its own line.
void append_column(std::string& out, std::string_view text, size_t width);

// Under --fatal-warnings a `warning` fails the link.
enum class message_weight { information, warning };

class diagnostics {
 public:
  diagnostics(std::string_view program_name, linker_options& options);

  // Errors and warnings, on the standard error.
  void einfo(const char* format, const auto&... args) {
    vfinfo(stderr, format, pack{args...}, message_weight::warning);
  }

  // `einfo` for a message that holds %F, so that the compiler knows it too.
  [[noreturn]] void fatal(const char* format, const auto&... args) {
    einfo(format, args...);
    end_run();
  }

  void info_msg(const char* format, const auto&... args) { lfinfo(stdout, format, args...); }

  // Writes to the map file, when there is one.
  void minfo(const char* format, const auto&... args) {
    if (map_file)
      lfinfo(map_file, format, args...);
  }

  void lfinfo(FILE* stream, const char* format, const auto&... args) {
    vfinfo(stream, format, pack{args...}, message_weight::information);
  }

  void vfinfo(FILE* stream, const char* format, message_args args, message_weight weight);

  // Plain output to the map file; nothing happens without one.
  void print_text(std::string_view text);
  void print_nl() { print_text("\n"); }
  void print_space(size_t count = 1);
  void print_column(std::string_view text, size_t width);

  // The name as %T shows it; `demangled` does not ask whether demangling is on.
  std::string symbol_text(std::string_view name) const;
  std::string demangled(std::string_view name) const;

  // What a message needs to know of an input. A failure to read it is fatal.
  symbol_span symbols_of(object_file& file);
  reloc_vector relocs_of(object_file& file, section_record& section);

  // Internal errors.
  [[noreturn]] void vk_abort(source_location where = source_location::current());
  [[noreturn]] void info_assert(source_location where = source_location::current());

  std::string_view program_name() const { return program_name_; }

  // What %S prints. The scanner keeps it current; whoever evaluates a tree sets it to the tree's.
  script_position position;

  // Opened and closed by the driver.
  FILE* map_file = nullptr;

 private:
  using pack = std::initializer_list<message_arg>;
  class formatter;

  // The last "In function" heading, which is not repeated for the next message.
  struct function_heading {
    const object_file* file;
    std::string source_file;  // Empty when unknown.
    std::string function;
  };

  [[noreturn]] static void end_run();

  std::string_view program_name_;
  linker_options& options_;
  std::optional<function_heading> last_heading_;
};

}  // namespace marlkit::vk
