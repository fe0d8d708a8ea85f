/*
 * Turns one statement into bytes, fixups and line information in the current section. A statement
 * that begins with a mnemonic is parsed into an image and emitted; another is tried as a vendor
 * definition before it is reported as unknown. Emitting copies the bytes first, then makes the
 * fixups, and last closes the fragment if the instruction may still be resized.
 */
#include "assembler/config/rx/rx_assembler.h"

#include <algorithm>

#include "assembler/config/rx/anonymous_labels.h"
#include "assembler/config/rx/rx_relaxer.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// Vendor directives that stand behind the name that they define. Any beginning of one will do.
struct vendor_definition {
  // In upper case. The names differ in the character after the dot, so two characters are enough
  // to tell them apart.
  std::string_view keyword;
  const char* warning;  // null for the one that is supported
};

constexpr vendor_definition vendor_definitions[] = {
    {".EQU", nullptr},
    {".DEFINE", "The .DEFINE pseudo-op is not implemented"},
    {".MACRO", "The .MACRO pseudo-op is not implemented"},
    {".BTEQU", "The .BTEQU pseudo-op is not implemented."}};

}  // namespace

rx_assembler::rx_assembler(line_cursor& cursor, expression_parser& expressions,
                           symbol_table& symbols, section_table& sections, fixup_table& fixups,
                           dwarf_line_table& lines, symbol_assigner& assigner,
                           const options& settings, diagnostics& diag)
    : cursor_(cursor),
      symbols_(symbols),
      sections_(sections),
      fixups_(fixups),
      lines_(lines),
      assigner_(assigner),
      options_(settings),
      diag_(diag),
      parser_(cursor, expressions, settings, diag) {}

std::span<const respelled_char> rx_assembler::md_start_line(std::string_view text) {
  // The result is a view of this member, so it holds only until the next line is started.
  respellings_.clear();
  respell_anonymous_labels(text, respellings_);
  return respellings_;
}

void rx_assembler::md_assemble(std::string_view statement) {
  if (!parser_.read_mnemonic(statement)) {
    if (!assemble_vendor_definition(statement))
      parser_.report_unknown_opcode(statement);
  } else if (const rx_insn_image* image = parser_.rx_parse()) {
    emit(*image);
  }
}

// "name .EQU value" and its like.
bool rx_assembler::assemble_vendor_definition(std::string_view statement) {
  // Looking for a mnemonic has already moved the cursor, so reading starts over at the name.
  cursor_.seek(statement.data());
  const std::string_view name = cursor_.read_name();
  cursor_.skip_blanks_and_tabs();
  const std::string_view keyword = cursor_.read_name();
  // A lone dot, or nothing at all, would count as a beginning of the first entry.
  if (keyword.size() < 2)
    return false;

  for (const vendor_definition& definition : vendor_definitions) {
    // The typed word must be a beginning of the full keyword, not the reverse: ".eq" is accepted,
    // ".equal" is not.
    if (!starts_with_ignoring_case(definition.keyword, keyword))
      continue;
    // A directive that only draws a warning still counts as handled, which spares the user a
    // second report about an unknown opcode.
    if (definition.warning)
      diag_.warn(definition.warning);
    else
      assigner_.equals(name);
    return true;
  }
  return false;
}

void rx_assembler::emit(const rx_insn_image& image) {
  // With room for the longest form, the instruction can grow where it is.
  sections_.frag_grow(rx_max_insn_size);
  // Taken after room was made, and its size before the bytes are added, so that `start` is the
  // offset of the instruction's first byte.
  frag& fragment = *sections_.here.frag_now;
  const uint32_t start = fragment.fix_size;
  std::copy_n(image.bytes.begin(), image.size, sections_.frag_more(image.size));

  // A relaxable image has at least one fixup, and the operand to be resized is the last, so the
  // pointer is not null where it is dereferenced below.
  fixup* last_fixup = make_fixups(image, fragment, start);
  lines_.emit_insn(fragment, start);
  if (image.is_relaxable())
    end_with_relaxable(image, start, *last_fixup);
  else if (image.has_displacement || image.link_relax != 0)
    sections_.frag_new_run();
}

// Returns the last one made.
fixup* rx_assembler::make_fixups(const rx_insn_image& image, frag& fragment, uint32_t start) {
  if (image.link_relax != 0 && image.n_fixups != 0) {
    if (options_.linkrelax) {
      // Placed at the instruction's start, ahead of the operand fixups. The low bits of its value
      // tell how many of those follow: with two operands it is the flags | 2.
      fixups_.fix_new({.fragment = fragment, .where = start, .code = OXL_RELOC_RX_RELAX},
                      &symbols_.abs_symbol, image.link_relax | image.n_fixups);
    } else {
      fixups_.count_needless_fixup();
    }
  }

  fixup* last = nullptr;
  for (const rx_insn_fixup& operand : image.fixups()) {
    last = &fixups_.fix_new_exp({.fragment = fragment,
                                 .where = start + operand.offset,
                                 .size = operand.size,
                                 .code = operand.code,
                                 .pcrel = operand.pcrel},
                                operand.value);
  }
  return last;
}

void rx_assembler::end_with_relaxable(const rx_insn_image& image, uint32_t start,
                                      fixup& operand_fixup) {
  // The entry is copied into the notes because it must outlive this call. The fragment keeps room
  // for growth up to eight bytes: a branch that starts with one byte reserves seven more, and its
  // relaxed size starts at one.
  const expression& operand = image.fixups().back().value;
  const rx_relaxable insn{.add_symbol = operand.add_symbol,
                          .op_symbol = operand.op_symbol,
                          .fix = &operand_fixup,
                          .opcode_offset = start,
                          .entry = image.relax,
                          .op = operand.op,
                          .keeps_full_size = image.has_displacement};
  sections_.frag_var({.kind = FRAG_MACHINE_DEPENDENT,
                      .max_chars = rx_max_insn_size - image.size,
                      .relaxed_size = image.size,
                      .relax_data = sections_.notes.make<rx_relaxable>(insn)});
}

}  // namespace marlkit::qs
