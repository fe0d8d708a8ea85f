#include <algorithm>
#include <unordered_map>

#include "objfile/elf/link/eh_frame_records.h"
#include "support/byte_reader.h"

namespace marlkit {
namespace {

constexpr size_t longest_augmentation = 19;

void skip_block(byte_reader& in) {
  in.skip(in.uleb128());
}

// Passes the operands of a call-frame instruction; false when it is unknown or cut short.
bool skip_cfa_operands(byte_reader& in, uint8_t opcode, size_t pointer_width) {
  constexpr uint8_t primary_bits = 0xc0;
  switch (opcode & primary_bits ? opcode & primary_bits : opcode) {
    case DW_CFA_nop:
    case DW_CFA_remember_state:
    case DW_CFA_restore_state:
    case DW_CFA_GNU_window_save:
    case DW_CFA_advance_loc:
    case DW_CFA_restore: break;

    case DW_CFA_restore_extended:
    case DW_CFA_undefined:
    case DW_CFA_same_value:
    case DW_CFA_def_cfa_register:
    case DW_CFA_def_cfa_offset:
    case DW_CFA_def_cfa_offset_sf:
    case DW_CFA_GNU_args_size:
    case DW_CFA_offset: in.uleb128(); break;

    case DW_CFA_offset_extended:
    case DW_CFA_register:
    case DW_CFA_def_cfa:
    case DW_CFA_offset_extended_sf:
    case DW_CFA_def_cfa_sf:
    case DW_CFA_val_offset:
    case DW_CFA_val_offset_sf:
    case DW_CFA_GNU_negative_offset_extended:
      in.uleb128();
      in.uleb128();
      break;

    case DW_CFA_expression:
    case DW_CFA_val_expression:
      in.uleb128();
      skip_block(in);
      break;

    case DW_CFA_def_cfa_expression: skip_block(in); break;
    case DW_CFA_set_loc: in.skip(pointer_width); break;
    case DW_CFA_advance_loc1: in.skip(1); break;
    case DW_CFA_advance_loc2: in.skip(2); break;
    case DW_CFA_advance_loc4: in.skip(4); break;
    case DW_CFA_MIPS_advance_loc8: in.skip(8); break;
    default: return false;
  }
  return in.ok();
}

// Walks the instructions that end an entry, and cuts the no-ops after the last of them.
bool read_instructions(byte_reader& in, eh_frame_entry& entry) {
  const size_t pointer_width = get_DW_EH_PE_width(entry.cie->fde_encoding);
  entry.size = in.offset();
  while (!in.at_end()) {
    const uint8_t opcode = in.u8();
    if (opcode == DW_CFA_set_loc)
      entry.set_loc_positions.push_back(in.offset());
    if (!skip_cfa_operands(in, opcode, pointer_width))
      return false;
    if (opcode != DW_CFA_nop)
      entry.size = in.offset();
  }
  return in.ok();
}

bool read_encoding(byte_reader& in, uint8_t& encoding, size_t& position) {
  position = in.offset();
  encoding = in.u8();
  return get_DW_EH_PE_width(encoding) != 0;
}

void plan_pc_relative_pointers(cie_record& cie) {
  if (eh_encoding_class(cie.fde_encoding) == DW_EH_PE_absptr) {
    cie.make_relative = true;
  } else if (cie.fde_encoding == DW_EH_PE_omit && !cie.is_old_form() &&
             eh_encoding_class(cie.personality_encoding) != DW_EH_PE_aligned) {
    cie.add_augmentation_size = cie.augmentation.empty();
    cie.add_fde_encoding = true;
    cie.make_relative = true;
  }
  cie.can_make_lsda_relative = eh_encoding_class(cie.lsda_encoding) == DW_EH_PE_absptr;
}

// Each entry is read through a reader of its own, whose offsets are positions in the entry.
class eh_frame_parser {
 public:
  eh_frame_parser(const link_info_record& info, section_record& section, const reloc_cookie& cookie,
                  eh_frame_section_info& parsed)
      : info_(info), section_(section), cookie_(cookie), parsed_(parsed) {}

  bool parse(byte_span contents);

 private:
  bool parse_entry(byte_reader in, eh_frame_entry& entry);
  bool parse_cie(byte_reader& in, eh_frame_entry& entry);
  bool parse_augmentation_data(byte_reader& in, cie_record& cie);
  bool parse_personality(byte_reader& in, cie_record& cie);
  bool parse_fde(byte_reader& in, eh_frame_entry& entry);
  bool parse_fde_augmentation(byte_reader& in, eh_frame_entry& entry);

  const elf_rela_record* next_reloc() const {
    return reloc_index_ < cookie_.relocs().size() ? &cookie_.relocs()[reloc_index_] : nullptr;
  }
  bool next_reloc_is_at(uint64_t offset) const {
    return next_reloc() && next_reloc()->r_offset == offset;
  }
  bool next_reloc_is_before(uint64_t offset) const {
    return next_reloc() && next_reloc()->r_offset < offset;
  }
  void pass_relocs_before(uint64_t offset) {
    while (next_reloc_is_before(offset))
      ++reloc_index_;
  }

  const link_info_record& info_;
  section_record& section_;
  const reloc_cookie& cookie_;
  eh_frame_section_info& parsed_;
  std::unordered_map<uint64_t, cie_record*> cie_at_offset_;
  size_t reloc_index_ = 0;
};

// The length that announces a 64-bit entry is refused like any other that leaves the section.
bool eh_frame_parser::parse(byte_span contents) {
  byte_reader in(contents, section_.owner->data_order());
  while (!in.at_end()) {
    eh_frame_entry& entry = parsed_.entries.emplace_back();
    entry.offset = in.offset();
    entry.first_reloc = reloc_index_;
    const uint64_t length = in.u32();
    entry.size = eh_length_size + length;
    in.skip(length);
    if (!in.ok())
      return false;
    if (length == 0)
      return in.at_end() && !next_reloc_is_before(in.offset());
    if (!parse_entry({contents.subspan(entry.offset, entry.size), in.order()}, entry))
      return false;
  }
  return true;
}

bool eh_frame_parser::parse_entry(byte_reader in, eh_frame_entry& entry) {
  in.skip(eh_length_size);
  const uint32_t distance_to_cie = in.u32();
  if (distance_to_cie == 0)
    return parse_cie(in, entry);

  const auto found = cie_at_offset_.find(entry.offset + eh_length_size - distance_to_cie);
  if (found == cie_at_offset_.end())
    return false;
  entry.cie = found->second;
  return parse_fde(in, entry);
}

bool eh_frame_parser::parse_cie(byte_reader& in, eh_frame_entry& entry) {
  cie_record& cie = parsed_.cies.emplace_back();
  cie.section = &section_;
  cie.entry = &entry;
  entry.kind = eh_frame_entry::kind_type::cie;
  entry.cie = &cie;
  cie_at_offset_[entry.offset] = &cie;

  cie.version = in.u8();
  cie.augmentation = in.c_string();
  if ((cie.version != 1 && cie.version != 3) || cie.augmentation.size() > longest_augmentation)
    return false;
  if (cie.is_old_form()) {  // a pointer to exception tables follows
    in.skip(eh_address_size);
    pass_relocs_before(entry.offset + in.offset());
  }
  cie.code_alignment = in.uleb128();
  cie.data_alignment = in.sleb128();
  cie.return_column = cie.version == 1 ? in.u8() : in.uleb128();
  cie.augmentation_data_position = in.offset();
  if (!cie.is_old_form() && !parse_augmentation_data(in, cie))
    return false;

  if (info_.shared)
    plan_pc_relative_pointers(cie);
  if (cie.fde_encoding == DW_EH_PE_omit)
    cie.fde_encoding = DW_EH_PE_absptr;

  const size_t start = in.offset();
  if (!read_instructions(in, entry) || !entry.set_loc_positions.empty())
    return false;
  cie.instructions = as_text(in.data().subspan(start, entry.size - start));
  cie.length = entry.size - eh_length_size;
  return true;
}

bool eh_frame_parser::parse_augmentation_data(byte_reader& in, cie_record& cie) {
  std::string_view letters = cie.augmentation;
  if (cie.has_sized_augmentation()) {
    cie.augmentation_size = in.uleb128();
    letters.remove_prefix(1);
  }
  return std::ranges::all_of(letters, [&](char letter) {
    switch (letter) {
      case 'L': return read_encoding(in, cie.lsda_encoding, cie.lsda_encoding_position);
      case 'R': return read_encoding(in, cie.fde_encoding, cie.fde_encoding_position);
      case 'P': return parse_personality(in, cie);
      default: return letter == 'S';
    }
  });
}

bool eh_frame_parser::parse_personality(byte_reader& in, cie_record& cie) {
  if (!read_encoding(in, cie.personality_encoding, cie.personality_encoding_position))
    return false;
  const size_t width = get_DW_EH_PE_width(cie.personality_encoding);
  const uint64_t start = cie.entry->offset;
  if (eh_encoding_class(cie.personality_encoding) == DW_EH_PE_aligned)
    in.seek(align_up(start + in.offset(), width) - start);

  cie.personality_position = in.offset();
  cie.personality_reloc = reloc_index_;
  if (!next_reloc_is_at(start + in.offset()))
    return false;
  pass_relocs_before(start + in.offset() + 1);
  in.skip(width);
  return true;
}

bool eh_frame_parser::parse_fde(byte_reader& in, eh_frame_entry& entry) {
  entry.kind = eh_frame_entry::kind_type::fde;
  if (!next_reloc_is_at(entry.offset + eh_body_position))
    return false;
  // An earlier partial link clears the relocation of a function that it discards.
  const bool was_discarded = next_reloc()->r_info == 0;
  entry.code = cookie_.section_of(*next_reloc());
  if (entry.code && entry.code->owner != section_.owner)
    return false;

  in.skip(2 * get_DW_EH_PE_width(entry.cie->fde_encoding));  // the function's address and size
  if (!parse_fde_augmentation(in, entry))
    return false;
  if (entry.code || was_discarded)
    pass_relocs_before(entry.offset + in.size());
  return read_instructions(in, entry);
}

bool eh_frame_parser::parse_fde_augmentation(byte_reader& in, eh_frame_entry& entry) {
  cie_record& cie = *entry.cie;
  uint64_t size = cie.has_sized_augmentation() ? in.uleb128() : 0;
  if (cie.lsda_encoding != DW_EH_PE_omit) {
    const uint64_t lsda_offset = entry.offset + in.offset();
    pass_relocs_before(lsda_offset);
    if (cie.can_make_lsda_relative && next_reloc_is_at(lsda_offset))
      cie.make_lsda_relative = true;
    if (!cie.has_sized_augmentation())
      size = in.remaining();
    if (size >= get_DW_EH_PE_width(cie.lsda_encoding))
      entry.lsda_position = in.offset();
  }
  in.skip(size);
  return in.ok();
}

}  // namespace

size_t get_DW_EH_PE_width(uint8_t encoding) {
  constexpr uint8_t no_class = 0x60;
  constexpr uint8_t width_bits = 0x07;
  if ((encoding & no_class) == no_class)
    return 0;
  switch (encoding & width_bits) {
    case DW_EH_PE_absptr: return eh_address_size;
    case DW_EH_PE_udata2: return 2;
    case DW_EH_PE_udata4: return 4;
    case DW_EH_PE_udata8: return 8;
    default: return 0;
  }
}

bool parse_eh_frame_entries(const link_info_record& info, section_record& section,
                            byte_span contents, const reloc_cookie& cookie,
                            eh_frame_section_info& parsed) {
  return eh_frame_parser(info, section, cookie, parsed).parse(contents);
}

}  // namespace marlkit
