// The directives that move the location counter: reserved space, fills, alignment and .org.
#pragma once

#include <cstdint>

#include "assembler/directives/data_emitter.h"
#include "assembler/directives/directive_group.h"
#include "support/bytes.h"

namespace marlkit::qs {

enum class alignment_unit : bool { power, bytes };

struct alignment_form {
  alignment_unit unit = alignment_unit::power;
  unsigned pattern_size = 1;    // above 1 the pattern is not optional
  uint64_t default_amount = 0;  // for a statement without operands
};

class space_directives : public directive_group {
 public:
  space_directives(const directive_context& context, data_emitter& emitter)
      : directive_group(context), emitter_(emitter) {}

  pseudo_op_rows rows();
  // The row of a directive that reserves so many bytes for each unit of its operand.
  pseudo_op_entry space_row(std::string_view name, unsigned unit);

  void s_align(alignment_form form);

  // Without a fill, the section's own padding. A `max` of 0 sets no limit on the padding.
  void do_align(unsigned power, byte_span fill = {}, uint32_t max = 0);
  // Reads an address and moves there.
  void assign_location_counter();

  // The power of two of an alignment in bytes, or of its largest factor of that kind.
  static unsigned power_of(uint64_t bytes);
  // Brings a power down to what an address allows, with a warning.
  unsigned limited_power(uint64_t power);

 private:
  void s_space(unsigned unit);
  void s_fill();
  void s_org();

  void emit_repeated_value(expression count, const expression& value, unsigned unit);
  bool passes_file_limit(int64_t size) const;
  void reserve_known_space(int64_t size, uint8_t fill);
  void reserve_unknown_space(const expression& count, unsigned unit, uint8_t fill);
  uint8_t* repeat_pattern(const expression& count, unsigned pattern_size);
  asm_symbol& product(const expression& count, unsigned factor);
  void do_org(address target, uint8_t fill);

  data_emitter& emitter_;
};

}  // namespace marlkit::qs
