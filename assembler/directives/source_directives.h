// The directives about the source itself: what is read, where it claims to come from, and the
// reports that it asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/directives/directive_group.h"

namespace marlkit::qs {

// Unlike .file, .appfile does nothing when it repeats the current name.
enum class file_directive : bool { file, appfile };

class source_directives : public directive_group {
 public:
  using directive_group::directive_group;

  pseudo_op_rows rows();

  void s_include();
  void s_app_file(file_directive directive);
  // The file becomes a dependency and the input, to be resumed at the cursor.
  void include(const std::string& path);

 private:
  // What a preprocessor's line mark says about its file.
  enum class file_change : uint8_t { none = 0, entering = 1, returning = 2 };

  void s_app_line();
  void s_linefile();
  void s_end();
  void s_abort();
  void s_err();
  void s_errwarn(severity level);
  void s_fail();
  void s_print();
  void s_mri();

  void elf_file_symbol(std::string_view name);
  bool accepts_line_number(int32_t number);
  std::optional<int32_t> get_linefile_number();
  file_change read_line_mark_flags();
};

}  // namespace marlkit::qs
