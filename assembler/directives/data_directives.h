// The directives that spell out data: integers, floating values, strings and binary files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/directives/data_emitter.h"
#include "assembler/directives/directive_group.h"
#include "support/files.h"

namespace marlkit::qs {

// Tells stringer whether each quoted string gets a NUL of its own.
enum class string_end : bool { bare, nul };

// The values are the letters that name the types.
enum class float_type : char { single = 'f', double_precision = 'd', extended = 'x' };

class data_directives : public directive_group {
 public:
  data_directives(const directive_context& context, data_emitter& emitter)
      : directive_group(context), emitter_(emitter) {}

  pseudo_op_rows rows();

  // This and the next two are public, so code outside the table of rows can run them with the
  // cursor on the operands.
  void cons(unsigned size);
  void float_cons(float_type type);
  void stringer(unsigned character_size, string_end end);

 private:
  struct file_range {
    int64_t skip = 0;
    // Empty means everything after the skipped bytes. An explicit 0 is different: s_incbin warns
    // and includes nothing.
    std::optional<int64_t> count;
  };

  void s_rva();
  void s_leb128(leb128_kind kind);
  void s_float_space(float_type type);
  void s_incbin();

  std::optional<byte_vector> read_float(float_type type);
  // Expects the cursor just behind the colon, which read_float has taken.
  std::optional<byte_vector> hex_float(char type);
  void append_characters(std::string_view text, unsigned character_size);
  void include_range(FILE* file, const std::string& path, file_range range);

  // Held by reference, so the emitter must outlive this group.
  data_emitter& emitter_;
};

}  // namespace marlkit::qs
