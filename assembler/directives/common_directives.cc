/*
 * Reads the directives that reserve named storage and either marks the symbol as common, with its
 * size as its value, or places it in bss at once. s_comm_internal handles the name, the size and
 * clashes with earlier definitions, then hands over to a completion that reads any further
 * operands and does the reserving. The MRI form has its own parser, since its name may be a number
 * and its operand is an alignment instead of a size.
 */
#include "assembler/directives/common_directives.h"

#include <algorithm>
#include <bit>

#include "objfile/elf/file_record.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// Local commons go behind whatever the source itself puts into bss.
constexpr int32_t local_common_subsection = 1;
constexpr unsigned largest_natural_alignment_power = 3;

}  // namespace

// The result is a reference into the symbol's own record, so assigning to it changes what will be
// written. The symbol must be an ELF one, as the lookup is used unchecked.
elf_sym_record& elf_fields(symbol_table& symbols, asm_symbol& symbol) {
  return elf_symbol_from(symbols.get_oxlsym(symbol))->internal;
}

pseudo_op_rows common_directives::rows() {
  return {
      {"xcom", [this] { s_comm(); }},
      {"common.s", [this] { s_mri_common(); }},
  };
}

void common_directives::s_comm() {
  s_comm_internal([this](asm_symbol& symbol, uint64_t size) {
    // The size is kept as the value of a common symbol, which is where s_comm_internal looks for
    // the old size when the name comes up again.
    symbol.set_value(size);
    make_common(symbol);
    return true;
  });
}

std::optional<uint64_t> common_directives::read_size() {
  expression value;
  int64_t size = parser.get_absolute_expr(value);
  if (value.op == EXPR_ABSENT) {
    reject("missing size expression");
    return std::nullopt;
  }
  // The comparison is unsigned, so a negative size counts as a huge one: -1 stands for 2^64 - 1.
  if (static_cast<uint64_t>(size) > largest_address()) {
    diag.warn("size (%ld) out of range, ignored", size);
    cursor.ignore_rest_of_line();
    return std::nullopt;
  }
  return static_cast<uint64_t>(size);
}

asm_symbol* common_directives::s_comm_internal(const completion& complete) {
  std::optional<std::string_view> name = demand_name();
  if (!name)
    return nullptr;
  accept_comma();
  std::optional<uint64_t> size = read_size();
  if (!size)
    return nullptr;

  asm_symbol* symbol = &symbols.find_or_make(*name);
  // An earlier common may be declared again, but a real definition may not, unless the symbol is
  // volatile; then a fresh undefined symbol takes its place.
  if (has_definition(*symbol) && !symbol->is_common()) {
    if (!symbol->is_volatile) {
      reject("symbol `%s' is already defined", *name);
      return nullptr;
    }
    symbol = &replace_by_undefined(*symbol);
  }
  // The first size wins: after 8, a request for 16 draws a warning and goes on with 8. An old
  // value of 0 counts as no size yet.
  if (uint64_t old_size = symbols.get_value(*symbol); old_size != 0 && old_size != *size) {
    diag.warn("size of \"%s\" is already %ld; not changing to %ld", *name, old_size, *size);
    size = old_size;
  }
  // A completion that returns false has already rejected the statement, so the end of the operands
  // is not checked again.
  if (!complete(*symbol, *size))
    return nullptr;
  end_operands();
  return symbol;
}

asm_symbol* common_directives::s_lcomm(std::optional<alignment_unit> unit) {
  return s_comm_internal([&](asm_symbol& symbol, uint64_t size) {
    // The alignment follows the size up to 8 bytes: size 4 gives power 2, while size 64 would give
    // 6 and is held to 3.
    std::optional<uint64_t> power = std::min(oxl_log2(size), largest_natural_alignment_power);
    if (unit)
      power = parse_align(*unit);
    if (power)
      bss_alloc(symbol, size, *power);
    return power.has_value();
  });
}

std::optional<uint64_t> common_directives::parse_align(alignment_unit unit) {
  // Starting out absent lets a missing comma and a missing expression end in the same complaint.
  expression value{.op = EXPR_ABSENT};
  int64_t alignment = accept_comma() ? parser.get_absolute_expr(value) : 0;
  if (value.op == EXPR_ABSENT) {
    reject("expected alignment after size");
    return std::nullopt;
  }
  if (alignment < 0) {
    diag.warn("alignment negative; 0 assumed");
    return 0;
  }
  auto amount = static_cast<uint64_t>(alignment);
  // Zero has no single bit set and would be refused below, so it is let through here as power 0.
  if (unit == alignment_unit::power || amount == 0)
    return amount;
  if (!std::has_single_bit(amount)) {
    reject("alignment not a power of 2");
    return std::nullopt;
  }
  // An alignment of 16 bytes comes back as 4.
  return space_directives::power_of(amount);
}

void common_directives::bss_alloc(asm_symbol& symbol, uint64_t size, uint64_t alignment_power) {
  saved_section restore(sections);
  sections.subseg_set(*here.bss_section, local_common_subsection);
  space_.do_align(space_.limited_power(alignment_power));
  // The symbol is set after the alignment, so that it names the first aligned byte and not the
  // padding. The org fragment then moves the location to symbol + size, which reserves the space.
  symbols.set_value_now(symbol);
  sections.frag_var({.kind = FRAG_ORG,
                     .max_chars = 1,
                     .var_size = 1,
                     .org_base = &symbol,
                     .org_offset = static_cast<int64_t>(size)});
  elf_fields(symbols, symbol).st_size = size;
}

// A numbered block is told from its namesakes by the label of the statement.
std::string common_directives::read_mri_common_name() {
  cursor.skip_blank();
  if (!is_digit(cursor.peek()))
    return std::string(cursor.read_name());
  std::string name;
  while (is_digit(cursor.peek()))
    name += cursor.next();
  // Block 12 on a line labelled foo becomes 12foo; without a label it is plain 12.
  if (statement.line_label)
    name += statement.line_label->name;
  return name;
}

void common_directives::s_mri_common() {
  if (!chosen.flag_mri)
    return s_comm();
  std::string name = read_mri_common_name();
  if (name.empty())
    return reject("expected symbol name");
  asm_symbol& symbol = symbols.find_or_make(name);
  int64_t alignment = cursor.accept(',') ? parser.get_absolute_expression() : 0;
  if (has_definition(symbol) && !symbol.is_common())
    return reject("symbol `%s' is already defined", symbol.name);

  make_common(symbol);
  // In ELF, st_value of a common symbol holds its alignment, not an address. Without an operand
  // the field is left alone.
  if (alignment != 0)
    elf_fields(symbols, symbol).st_value = static_cast<uint64_t>(alignment);
  here.mri_common_symbol = &symbol;
  if (asm_symbol* label = statement.line_label) {
    // The label becomes an expression for the common symbol, so it stands for the block instead of
    // the place in the section where the line was read.
    symbols.set_value_expression(*label, expression::symbol(symbol));
    label->set_frag(symbols.zero_address_frag);
    label->set_segment(symbols.expr_section);
  }
  // The type suffixes that may follow mean nothing here, and go with the comment.
  end_operands();
}

}  // namespace marlkit::qs
