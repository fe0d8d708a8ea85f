// Compilers write call-frame information as plain data, with every advance in its four-byte form.
// This follows the values that go into .eh_frame and .debug_frame and shortens those advances.
#pragma once

#include <cstdint>
#include <optional>

#include "assembler/diagnostics.h"
#include "assembler/expr/expression.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/hooks.h"
#include "assembler/layout/section_table.h"
#include "assembler/options.h"

namespace marlkit::qs {

class eh_frame_optimizer final : public frag_relaxer {
 public:
  // The size with which a LEB128 value is announced.
  static constexpr int leb128_size = -1;

  eh_frame_optimizer(section_table& sections, symbol_table& symbols, const options& settings,
                     diagnostics& diag)
      : sections_(sections), symbols_(symbols), options_(settings), diag_(diag) {}

  // To be called before each data value is emitted. Returns the size to emit it with, which may be
  // lower than `size`; none when the value has been dealt with, so that nothing is left to emit.
  std::optional<int> check_eh_frame(const expression& value, int size);

  int64_t estimate_size_before_relax(frag& fragment) override;
  void convert_frag(frag& fragment, section_record& section) override;

 private:
  enum class stage : uint8_t {
    idle,
    saw_length,
    saw_cie_pointer,
    saw_start_address,
    reading_augmentation_size,
    skipping_augmentation,
    awaiting_advance,
    saw_advance,
    lost,  // until the next entry
  };

  struct cie_info {
    uint32_t code_alignment = 0;  // 0 when unknown
    bool has_augmentation_data = false;
  };

  // How far the current entry of one of the two sections has got.
  struct frame_reader {
    uint8_t cie_id_byte;  // each byte of the word that marks a CIE
    stage now = stage::idle;
    asm_symbol* entry_end = nullptr;
    std::optional<cie_info> cie{};
    int64_t augmentation_size = 0;
    unsigned augmentation_shift = 0;
    uint8_t* advance_opcode = nullptr;
  };

  frame_reader* current_reader();
  static void watch_for_length(frame_reader& reader, const expression& value, int size);
  std::optional<cie_info> read_cie(uint8_t id_byte);
  void begin_instructions(frame_reader& reader);
  static void read_augmentation_size(frame_reader& reader, const expression& value, int size);
  static void skip_augmentation(frame_reader& reader, int size);
  void watch_for_advance(frame_reader& reader, const expression& value, int size);
  std::optional<int> shorten_advance(frame_reader& reader, const expression& value);
  asm_symbol* unscaled_distance(const expression& value, uint32_t code_alignment);
  uint64_t scaled_distance(const frag& fragment);

  section_table& sections_;
  symbol_table& symbols_;
  const options& options_;
  diagnostics& diag_;
  frame_reader eh_frame_{.cie_id_byte = 0};
  frame_reader debug_frame_{.cie_id_byte = 0xff};
};

}  // namespace marlkit::qs
