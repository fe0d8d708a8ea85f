// Puts one data value at the current location: as bytes when it is known, else as a fixup or a
// fragment that is settled later. In the absolute section values only take up room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "assembler/debug/eh_frame_optimizer.h"
#include "assembler/directives/directive_group.h"
#include "assembler/layout/hooks.h"
#include "assembler/layout/leb128.h"
#include "support/bytes.h"

namespace marlkit::qs {

class data_emitter : public directive_group {
 public:
  data_emitter(const directive_context& context, target_hooks& target,
               eh_frame_optimizer& call_frames)
      : directive_group(context), target_(target), call_frames_(call_frames) {}

  void emit_expr(expression value, unsigned size);
  void emit_leb128_expr(expression value, leb128_kind kind);
  void emit_bytes(byte_span bytes);

  // To be told of each string that goes out, in case it is the file name of DWARF 1 information.
  void string_emitted(std::string_view text);

 private:
  // An integer of any length, least significant byte first, and what it is widened with.
  struct wide_integer {
    byte_vector bytes;
    uint8_t extension = 0;
  };

  void make_usable(expression& value);
  wide_integer widen(const expression& value) const;
  void store_constant(uint8_t* place, uint64_t value, unsigned size);
  void store_wide(uint8_t* place, const expression& value, unsigned size);
  void output_big_leb128(wide_integer number, leb128_kind kind);
  void follow_dwarf1_lines(const expression& value, unsigned size);
  void follow_dwarf1_file(const expression& value, unsigned size);

  target_hooks& target_;
  eh_frame_optimizer& call_frames_;

  // For the listing, which takes its high-level lines from DWARF 1 data as it goes by.
  std::optional<uint32_t> dwarf_line_;
  size_t dwarf_file_progress_ = 0;
  bool dwarf_file_string_ = false;
};

}  // namespace marlkit::qs
