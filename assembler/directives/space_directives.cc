/*
 * Moves the location counter by reserving space, filling, aligning or setting an origin. Where the
 * effect lands depends on the current state: the absolute section only has its offset changed, an
 * open MRI common symbol grows in value when space is reserved, and other sections receive
 * fragments. A constant count becomes a fragment's repeat count, while one not yet known is kept
 * as a symbol for the fragment to refer to. Values that a repeated byte cannot express go through
 * the data emitter one copy at a time.
 */
#include "assembler/directives/space_directives.h"

#include <algorithm>
#include <bit>

#include "support/bytes.h"
#include "support/files.h"

namespace marlkit::qs {
namespace {

constexpr int64_t longest_fill_pattern = 8;
// However long the pattern of a .fill is, its value takes no more bytes than this.
constexpr int64_t fill_value_size = 4;

// Takes both signed and unsigned readings of a byte, -128 to 255. After the later cast -1 and 255
// are the same fill.
bool fits_byte(const expression& value) {
  return value.is_constant() && value.add_number >= INT8_MIN && value.add_number <= UINT8_MAX;
}

// A product beyond 64 bits is too large or too small for any use, and stays so.
int64_t saturated_product(int64_t count, unsigned unit) {
  // Clamping before multiplying avoids signed overflow, which is undefined. With a unit of 8, a
  // count above 1152921504606846975 gives 9223372036854775800. `unit` must not be 0.
  return std::clamp<int64_t>(count, INT64_MIN / unit, INT64_MAX / unit) * unit;
}

}  // namespace

pseudo_op_entry space_directives::space_row(std::string_view name, unsigned unit) {
  return {name, [this, unit] { s_space(unit); },
          unit == 1 ? address_need::any : address_need::even};
}

pseudo_op_rows space_directives::rows() {
  auto bytes = [this] { s_space(1); };
  auto align = [this](alignment_unit unit, unsigned pattern_size) {
    // The values are captured by copy because the handler runs long after this function has
    // returned.
    return [this, unit, pattern_size] { s_align({.unit = unit, .pattern_size = pattern_size}); };
  };
  return {
      {"space", bytes},
      {"skip", bytes},
      {"zero", bytes},
      space_row("dcb.b", 1),
      space_row("ds.b", 1),
      space_row("dcb", 2),
      space_row("dcb.w", 2),
      space_row("ds", 2),
      space_row("ds.w", 2),
      space_row("dcb.l", 4),
      space_row("ds.l", 4),
      space_row("ds.s", 4),
      space_row("ds.d", 8),
      space_row("ds.p", 12),
      space_row("ds.x", 12),
      {"fill", [this] { s_fill(); }},
      {"org", [this] { s_org(); }},
      {"p2align", align(alignment_unit::power, 1)},
      {"p2alignw", align(alignment_unit::power, 2)},
      {"p2alignl", align(alignment_unit::power, 4)},
      {"balign", align(alignment_unit::bytes, 1)},
      {"balignw", align(alignment_unit::bytes, 2)},
      {"balignl", align(alignment_unit::bytes, 4)},
  };
}

void space_directives::s_space(unsigned unit) {
  expression count = read_expression();
  expression fill = accept_comma() ? read_expression() : expression::constant(0);

  // Only a repeated byte can be reserved as plain space. "dcb.w 3" reserves 6 zero bytes and
  // "space 3,5" 3 bytes of 5, but "dcb.w 3,5" needs three two-byte copies of 5.
  if (!fits_byte(fill) || (unit > 1 && fill.add_number != 0)) {
    emit_repeated_value(count, fill, unit);
  } else {
    // Neither place can hold a fragment of unknown size, so symbols in the count are resolved now,
    // in the hope of a constant.
    if (here.in_absolute_section() || here.mri_common_symbol)
      symbols.resolve_expression(count);
    auto fill_byte = static_cast<uint8_t>(fill.add_number);
    if (count.is_constant())
      reserve_known_space(saturated_product(count.add_number, unit), fill_byte);
    else
      reserve_unknown_space(count, unit, fill_byte);
  }
  end_operands();
}

void space_directives::emit_repeated_value(expression count, const expression& value,
                                           unsigned unit) {
  symbols.resolve_expression(count);
  if (!count.is_constant())
    return diag.bad("unsupported variable size or fill value");
  const int64_t size = saturated_product(count.add_number, unit);
  // A zero or negative count produces nothing here, without a warning.
  if (size <= 0)
    return;

  if (here.in_absolute_section()) {
    // Nothing is stored here, so one copy earns every complaint that there is.
    emitter_.emit_expr(value, unit);
    // One unit is left out for the copy just emitted, which is counted on to have moved the offset
    // itself. Three copies of 4 bytes add 8 here.
    here.abs_section_offset += static_cast<uint64_t>(size) - unit;
  } else if (static_cast<uint64_t>(size) > largest_address() || passes_file_limit(size)) {
    diag.fatal("can't write %s: %s", chosen.out_file_name, oxl_errmsg(library_error::file_too_big));
  } else {
    for (int64_t done = 0; done < count.add_number; ++done)
      emitter_.emit_expr(value, unit);
  }
  note_byte_count(static_cast<uint64_t>(size));
}

// A repeated value is made one copy at a time, so one whose section could never be written is
// refused before the first copy.
bool space_directives::passes_file_limit(int64_t size) const {
  // True means that the size is too much. Where there is no limit the answer is false.
  const std::optional<uint64_t> limit = largest_writable_file();
  // The section holds at least what its current run of fixed parts holds.
  const uint64_t held = here.frag_now->run_offset + here.frag_now_fix();
  // Taking the smaller of the two keeps the unsigned subtraction from wrapping. With a limit of
  // 1000 and 900 held, 100 bytes still fit and 101 do not; with 1200 held, the room is 0.
  return limit && static_cast<uint64_t>(size) > *limit - std::min(held, *limit);
}

void space_directives::reserve_known_space(int64_t size, uint8_t fill) {
  if (size <= 0) {
    // In MRI mode a count of zero is silent. Otherwise this one warning covers zero and negative
    // counts alike.
    if (!chosen.flag_mri)
      diag.warn(".space repeat count is zero, ignored");
    else if (size < 0)
      diag.warn(".space repeat count is negative, ignored");
    return;
  }
  // Exactly one of the three places takes the space. In the last, a one-byte pattern is repeated
  // `size` times, so storing a single byte fills it all.
  if (here.in_absolute_section())
    here.abs_section_offset += static_cast<uint64_t>(size);
  else if (asm_symbol* common = here.mri_common_symbol)
    common->set_value(symbols.get_value(*common) + static_cast<uint64_t>(size));
  else
    *repeat_pattern(expression::constant(size), 1) = fill;
  note_byte_count(static_cast<uint64_t>(size));
}

// The errors do not stop the reservation. Each one first leaves the state that cannot take a
// fragment, by going to the text section or dropping the common symbol, so that the call at the
// end has a place to work in.
void space_directives::reserve_unknown_space(const expression& count, unsigned unit, uint8_t fill) {
  if (here.in_absolute_section()) {
    diag.bad("space allocation too complex in absolute section");
    sections.subseg_set(*here.text_section, 0);
  }
  if (here.mri_common_symbol) {
    diag.bad("space allocation too complex in common section");
    here.mri_common_symbol = nullptr;
  }
  *repeat_pattern(expression::symbol(product(count, unit)), 1) = fill;
}

// The multiplication is kept as an expression symbol because the count has no value yet. A factor
// of 1 needs no second symbol.
asm_symbol& space_directives::product(const expression& count, unsigned factor) {
  asm_symbol& left = symbols.make_expr_symbol(count);
  if (factor == 1)
    return left;
  asm_symbol& right = symbols.make_expr_symbol(expression::constant(factor));
  return symbols.make_expr_symbol({.add_symbol = &left, .op_symbol = &right, .op = EXPR_MULTIPLY});
}

// Returns the room for the pattern.
uint8_t* space_directives::repeat_pattern(const expression& count, unsigned pattern_size) {
  frag_tail tail{.max_chars = pattern_size, .var_size = static_cast<uint16_t>(pattern_size)};
  // A constant is a number of patterns, but `amount` is a number of bytes. A fill of n patterns of
  // 4 bytes therefore gets the symbol n * 4.
  if (count.is_constant()) {
    tail.repeat_count = count.add_number;
  } else {
    tail.kind = FRAG_SPACE;
    tail.amount = &product(count, pattern_size);
  }
  return sections.frag_var(tail);
}

void space_directives::s_fill() {
  expression count = get_known_segmented_expression().value;
  int64_t size = accept_comma() ? parser.get_absolute_expression() : 1;
  int64_t value = accept_comma() ? parser.get_absolute_expression() : 0;

  // The size is clamped before anything uses it, so the casts and the offset arithmetic below see
  // at most 8.
  if (size > longest_fill_pattern) {
    diag.warn(".fill size clamped to %d", longest_fill_pattern);
    size = longest_fill_pattern;
  }
  if (size < 0) {
    diag.warn("size negative; .fill ignored");
  } else if (count.is_constant() && count.add_number < 0) {
    diag.warn("repeat < 0; .fill ignored");
  } else if (count.is_constant() && here.in_absolute_section()) {
    // Only the offset moves in the absolute section; the fill value is dropped.
    here.abs_section_offset +=
        static_cast<uint64_t>(count.add_number) * static_cast<uint64_t>(size);
  } else if (size > 0 && !(count.is_constant() && count.add_number == 0)) {
    // "fill 3,2,5" makes a two-byte pattern holding 5, repeated three times for 6 bytes. With a
    // size of 8, just 4 bytes of the pattern are written from the value. A size or count of zero
    // never gets here.
    sections.md_number_to_chars(repeat_pattern(count, static_cast<unsigned>(size)),
                                static_cast<uint64_t>(value),
                                static_cast<size_t>(std::min(size, fill_value_size)));
  }
  cursor.demand_empty_rest_of_line();
}

// Counts trailing zero bits: 8 gives 3 and 12 gives 2. Zero is handled apart because the count
// would be 64 for it.
unsigned space_directives::power_of(uint64_t bytes) {
  return bytes == 0 ? 0 : static_cast<unsigned>(std::countr_zero(bytes));
}

unsigned space_directives::limited_power(uint64_t power) {
  // The largest power is one less than the address width, so 31 for 32-bit addresses. A negative
  // operand has become a huge unsigned number by now and is cut down here as well.
  auto limit = static_cast<unsigned>(output.arch->bits_per_address - 1);
  if (power <= limit)
    return static_cast<unsigned>(power);
  diag.warn("alignment too large: %u assumed", limit);
  return limit;
}

void space_directives::s_align(alignment_form form) {
  uint64_t amount = cursor.is_it_end_of_statement()
                        ? form.default_amount
                        : static_cast<uint64_t>(parser.get_absolute_expression());
  if (form.unit == alignment_unit::bytes) {
    // The error does not end the statement: 12 goes on as an alignment to 4 bytes, its largest
    // power-of-two factor.
    if (amount != 0 && !std::has_single_bit(amount))
      diag.bad("alignment not a power of 2");
    amount = power_of(amount);
  }
  unsigned power = limited_power(amount);

  byte_vector fill;
  // The pattern may be left empty. In "p2align 4,,15" the first comma is taken, the second is seen
  // and no fill is read, and then the second comma introduces the maximum of 15.
  if (accept_comma() && cursor.peek() != ',') {
    fill.resize(form.pattern_size);
    sections.md_number_to_chars(
        fill.data(), static_cast<uint64_t>(parser.get_absolute_expression()), fill.size());
  }
  auto max = static_cast<uint32_t>(accept_comma() ? parser.get_absolute_expression() : 0);
  // The alignment still takes place, with the section's own padding.
  if (fill.empty() && form.pattern_size > 1)
    diag.warn("expected fill pattern missing");

  do_align(power, fill, max);
  end_operands();
}

void space_directives::do_align(unsigned power, byte_span fill, uint32_t max) {
  if (here.in_absolute_section()) {
    if (!is_all_zero(fill))
      diag.warn("ignoring fill value in absolute section");
    fill = {};
  }
  // A power of 0 means one byte, which holds everywhere, so there is nothing to pad or record.
  if (power == 0)
    return;
  // An explicit pattern comes first, then code padding in sections that hold code, and zero bytes
  // elsewhere.
  if (!fill.empty())
    sections.frag_align_pattern(power, fill, max);
  else if (subseg_text_p(*here.now_seg))
    sections.frag_align_code(power, max);
  else
    sections.frag_align(power, 0, max);
  // Padding inside the section is only worth something if the section itself starts at least as
  // well aligned, hence the record.
  record_alignment(*here.now_seg, power);
}

void space_directives::s_org() {
  // The address is read in a statement of its own because C++ leaves open in which order the
  // arguments of a call are evaluated.
  address target = get_known_segmented_expression();
  do_org(target, static_cast<uint8_t>(accept_comma() ? parser.get_absolute_expression() : 0));
  cursor.demand_empty_rest_of_line();
}

void space_directives::assign_location_counter() {
  do_org(get_known_segmented_expression(), 0);
}

void space_directives::do_org(address target, uint8_t fill) {
  if (target.section != here.now_seg && !target.section->is_absolute())
    diag.bad("invalid segment \"%s\"", target.section->name);

  expression& value = target.value;
  if (here.in_absolute_section()) {
    if (fill != 0)
      diag.warn("ignoring fill value in absolute section");
    if (!value.is_constant())
      diag.bad("only constant offsets supported in absolute section");
    // After the error for a variable offset the counter restarts at 0, so that assembly can go on
    // with a defined offset.
    here.abs_section_offset = value.is_constant() ? static_cast<uint64_t>(value.add_number) : 0;
    return;
  }
  // The fragment has room for one base symbol and an offset, so anything more complex is first
  // wrapped in a single symbol. "foo+8" gives base foo and offset 8, and a plain 256 gives no base
  // and offset 256.
  if (!value.is_constant() && value.op != EXPR_SYMBOL)
    value = expression::symbol(symbols.make_expr_symbol(value));
  *sections.frag_var({.kind = FRAG_ORG,
                      .max_chars = 1,
                      .var_size = 1,
                      .org_base = value.is_constant() ? nullptr : value.add_symbol,
                      .org_offset = value.add_number}) = fill;
}

}  // namespace marlkit::qs
