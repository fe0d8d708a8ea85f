#include "assembler/debug/eh_frame_optimizer.h"

#include <algorithm>

#include "assembler/layout/leb128.h"
#include "objfile/lines/dwarf.h"

namespace marlkit::qs {
namespace {

constexpr int long_advance_size = 4;

// The fragment's relaxed size is the size that the operand has had so far.
struct pending_advance : frag_data {
  static constexpr frag_kind holder = FRAG_CFA;

  uint8_t* opcode;
  uint32_t code_alignment;
};

const pending_advance& advance_of(const frag& fragment) {
  return fragment.relax_data<const pending_advance>();
}

// The shortest delta goes into the opcode itself.
unsigned operand_size(uint64_t delta) {
  if (delta < 0x40)
    return 0;
  return delta <= UINT8_MAX ? 1 : delta <= UINT16_MAX ? 2 : long_advance_size;
}

uint8_t advance_opcode(uint64_t delta) {
  switch (operand_size(delta)) {
    case 0: return static_cast<uint8_t>(DW_CFA_advance_loc | delta);
    case 1: return DW_CFA_advance_loc1;
    case 2: return DW_CFA_advance_loc2;
    default: return DW_CFA_advance_loc4;
  }
}

// Reads the fixed bytes of a subsection in order.
class chain_reader {
 public:
  explicit chain_reader(const frag_chain& chain) : chain_(chain), fragment_(chain.first) {}

  // None behind the last byte.
  std::optional<uint8_t> next() {
    if (!find_byte())
      return std::nullopt;
    return fragment_->bytes[offset_++];
  }

  void skip(unsigned count) { offset_ += count; }

  // Of the value that begins at the next byte, if a fixup tells.
  std::optional<unsigned> fixup_size() {
    if (!find_byte())
      return std::nullopt;
    for (const fixup* fix = chain_.fixups.first; fix; fix = fix->next) {
      if (fix->fragment == fragment_ && fix->where == offset_)
        return fix->size;
    }
    return std::nullopt;
  }

 private:
  bool find_byte() {
    for (; fragment_ && offset_ >= fragment_->fix_size; fragment_ = fragment_->next)
      offset_ -= fragment_->fix_size;
    return fragment_ != nullptr;
  }

  const frag_chain& chain_;
  const frag* fragment_;
  uint32_t offset_ = 0;
};

}  // namespace

std::optional<int> eh_frame_optimizer::check_eh_frame(const expression& value, int size) {
  frame_reader* reader = current_reader();
  if (!reader)
    return size;
  if (reader->now != stage::idle && reader->entry_end->is_defined())
    reader->now = stage::idle;

  switch (reader->now) {
    case stage::idle: watch_for_length(*reader, value, size); break;
    case stage::saw_length: reader->now = stage::saw_cie_pointer; break;
    case stage::saw_cie_pointer: reader->now = stage::saw_start_address; break;
    case stage::saw_start_address: begin_instructions(*reader); break;
    case stage::reading_augmentation_size: read_augmentation_size(*reader, value, size); break;
    case stage::skipping_augmentation: skip_augmentation(*reader, size); break;
    case stage::awaiting_advance: watch_for_advance(*reader, value, size); break;
    case stage::saw_advance:
      reader->now = stage::awaiting_advance;
      if (size == long_advance_size)
        return shorten_advance(*reader, value);
      break;
    case stage::lost: break;
  }
  return size;
}

eh_frame_optimizer::frame_reader* eh_frame_optimizer::current_reader() {
  if (options_.flag_traditional_format)
    return nullptr;
  const std::string_view name = sections_.here.now_seg->name;
  return name == ".eh_frame" ? &eh_frame_ : name == ".debug_frame" ? &debug_frame_ : nullptr;
}

// An entry begins with its length, which refers to a label at its end.
void eh_frame_optimizer::watch_for_length(frame_reader& reader, const expression& value, int size) {
  const bool names_end = value.op == EXPR_SYMBOL || value.op == EXPR_SUBTRACT;
  if (size == 4 && names_end && !value.add_symbol->is_defined()) {
    reader.entry_end = value.add_symbol;
    reader.now = stage::saw_length;
  }
}

// The section is expected to begin with the one CIE that all its entries use.
std::optional<eh_frame_optimizer::cie_info> eh_frame_optimizer::read_cie(uint8_t id_byte) {
  constexpr unsigned word_size = 4;
  constexpr uint8_t supported_version = 1;
  chain_reader in(sections_.info(*sections_.here.now_seg).chains.begin()->second);
  in.skip(word_size);
  for (unsigned i = 0; i < word_size; ++i) {
    if (in.next() != id_byte)
      return std::nullopt;
  }
  if (in.next() != supported_version)
    return std::nullopt;

  std::string augmentation;
  while (const uint8_t letter = in.next().value_or(0))
    augmentation += static_cast<char>(letter);
  const bool has_data = augmentation.starts_with('z');
  if (augmentation == "eh")
    in.skip(in.fixup_size().value_or(word_size));
  else if (!augmentation.empty() && !has_data)
    return std::nullopt;

  const std::optional<uint8_t> factor = in.next();
  if (!factor)
    return std::nullopt;
  return cie_info{.code_alignment = *factor < leb128_more_follows ? *factor : 0u,
                  .has_augmentation_data = has_data};
}

// While the CIE itself is being emitted it cannot be read yet, so only a success is remembered.
void eh_frame_optimizer::begin_instructions(frame_reader& reader) {
  if (!reader.cie)
    reader.cie = read_cie(reader.cie_id_byte);
  reader.augmentation_size = 0;
  reader.augmentation_shift = 0;
  if (!reader.cie)
    reader.now = stage::lost;
  else if (reader.cie->has_augmentation_data)
    reader.now = stage::reading_augmentation_size;
  else
    reader.now = stage::awaiting_advance;
}

// It comes as one LEB128 value, or spelled out byte by byte.
void eh_frame_optimizer::read_augmentation_size(frame_reader& reader, const expression& value,
                                                int size) {
  constexpr unsigned largest_shift = 56;
  if (value.is_constant() && size == leb128_size) {
    reader.augmentation_size = value.add_number;
  } else if (value.is_constant() && size == 1 && reader.augmentation_shift <= largest_shift) {
    reader.augmentation_size |= (value.add_number & leb128_group_mask) << reader.augmentation_shift;
    reader.augmentation_shift += leb128_group_bits;
    if (value.add_number & leb128_more_follows)
      return;
  } else {
    reader.now = stage::lost;
    return;
  }
  reader.now =
      reader.augmentation_size == 0 ? stage::awaiting_advance : stage::skipping_augmentation;
}

void eh_frame_optimizer::skip_augmentation(frame_reader& reader, int size) {
  if (size == leb128_size || size > reader.augmentation_size)
    reader.now = stage::lost;
  else if ((reader.augmentation_size -= size) == 0)
    reader.now = stage::awaiting_advance;
}

void eh_frame_optimizer::watch_for_advance(frame_reader& reader, const expression& value,
                                           int size) {
  if (size != 1 || !value.is_constant() || value.add_number != DW_CFA_advance_loc4)
    return;
  sections_.frag_grow(1);
  reader.advance_opcode = sections_.here.frag_now->tail();
  reader.now = stage::saw_advance;
}

// Returns the size left for the operand: none when the opcode holds it, or a fragment will.
std::optional<int> eh_frame_optimizer::shorten_advance(frame_reader& reader,
                                                       const expression& value) {
  if (value.is_constant()) {
    const auto delta = static_cast<uint64_t>(value.add_number);
    *reader.advance_opcode = advance_opcode(delta);
    const auto size = static_cast<int>(operand_size(delta));
    return size == 0 ? std::nullopt : std::optional(size);
  }

  const uint32_t factor = reader.cie->code_alignment;
  asm_symbol* distance = unscaled_distance(value, factor);
  if (!distance)
    return long_advance_size;
  sections_.frag_var({.kind = FRAG_CFA,
                      .max_chars = long_advance_size,
                      .distance = distance,
                      .relax_data = sections_.notes.make<pending_advance>(pending_advance{
                          .opcode = reader.advance_opcode, .code_alignment = factor})});
  return std::nullopt;
}

// A symbol for the difference of labels, if `value` is one divided by the code alignment factor.
asm_symbol* eh_frame_optimizer::unscaled_distance(const expression& value,
                                                  uint32_t code_alignment) {
  if (value.op == EXPR_SUBTRACT)
    return code_alignment == 1 ? &symbols_.make_expr_symbol(value) : nullptr;
  if ((value.op != EXPR_DIVIDE && value.op != EXPR_RSHIFT) || value.add_number != 0 ||
      value.add_symbol->value.op != EXPR_SUBTRACT || !value.op_symbol->is_constant())
    return nullptr;

  const auto operand = static_cast<uint64_t>(value.op_symbol->value.add_number);
  const uint64_t divisor = value.op == EXPR_DIVIDE ? operand : uint64_t{1} << operand % 64;
  return code_alignment >= 2 && divisor == code_alignment ? value.add_symbol : nullptr;
}

uint64_t eh_frame_optimizer::scaled_distance(const frag& fragment) {
  return symbols_.resolve_symbol_value(*fragment.advance_distance()) /
         advance_of(fragment).code_alignment;
}

int64_t eh_frame_optimizer::estimate_size_before_relax(frag& fragment) {
  fragment.set_relaxed_size(operand_size(scaled_distance(fragment)));
  return fragment.relaxed_size();
}

void eh_frame_optimizer::convert_frag(frag& fragment, section_record&) {
  const uint64_t delta = scaled_distance(fragment);
  diag_.assert_that(operand_size(delta) == fragment.relaxed_size() || diag_.had_errors());
  *advance_of(fragment).opcode = advance_opcode(delta);
  sections_.md_number_to_chars(fragment.tail(), delta, fragment.relaxed_size());
  fragment.fix_size += fragment.relaxed_size();
}

}  // namespace marlkit::qs
