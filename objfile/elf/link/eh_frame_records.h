// An input ".eh_frame" taken apart: CIEs, which hold what functions have in common, and FDEs, one
// for each function. Positions inside an entry count from its length field.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "objfile/elf/link/reloc_cookie.h"
#include "objfile/lines/dwarf.h"
#include "objfile/link/link_info.h"

namespace marlkit {

inline constexpr size_t eh_address_size = 4;
inline constexpr size_t eh_length_size = 4;
inline constexpr size_t eh_body_position = 8;  // after the length and the CIE id or pointer

// What a pointer is relative to: DW_EH_PE_absptr, DW_EH_PE_pcrel and so on.
constexpr uint8_t eh_encoding_class(uint8_t encoding) {
  return encoding & 0x70;
}

// The bytes of a pointer; 0 for an encoding that is omitted, invalid or of varying length.
size_t get_DW_EH_PE_width(uint8_t encoding);

// Two CIEs with equal contents and the same personality routine can stand for each other.
struct cie_contents {
  uint32_t length = 0;
  uint8_t version = 0;
  std::string augmentation;
  uint64_t code_alignment = 0;
  int64_t data_alignment = 0;
  uint64_t return_column = 0;
  uint64_t augmentation_size = 0;
  uint8_t personality_encoding = DW_EH_PE_omit;
  uint8_t lsda_encoding = DW_EH_PE_omit;
  uint8_t fde_encoding = DW_EH_PE_omit;
  std::string instructions;

  bool has_sized_augmentation() const { return augmentation.starts_with('z'); }
  bool is_old_form() const { return augmentation.starts_with("eh"); }
  auto operator<=>(const cie_contents&) const = default;
};

struct cie_record : cie_contents {
  section_record* section = nullptr;
  struct eh_frame_entry* entry = nullptr;
  cie_record* merged_with = nullptr;
  bool gc_marked = false;

  // Positions; 0 for what the CIE does not have.
  size_t augmentation_data_position = 0;  // at the size, when the augmentation has one
  size_t personality_encoding_position = 0;
  size_t personality_position = 0;
  size_t lsda_encoding_position = 0;
  size_t fde_encoding_position = 0;
  size_t personality_reloc = 0;

  // Position-independent output wants absolute pointers turned into pc-relative ones.
  bool make_relative = false;
  bool can_make_lsda_relative = false;
  bool make_lsda_relative = false;
  bool make_personality_relative = false;
  bool add_fde_encoding = false;
  bool add_augmentation_size = false;
};

struct eh_frame_entry {
  enum class kind_type { cie, fde, terminator };

  kind_type kind = kind_type::terminator;
  bool removed = true;
  uint64_t offset = 0;
  uint64_t size = 0;  // without trailing no-ops
  uint64_t new_offset = 0;
  size_t first_reloc = 0;
  cie_record* cie = nullptr;  // a CIE's own record; the one that an FDE uses

  // Of an FDE.
  section_record* code = nullptr;
  size_t lsda_position = 0;
  std::vector<size_t> set_loc_positions;

  bool is_cie() const { return kind == kind_type::cie; }
  bool is_fde() const { return kind == kind_type::fde; }
  bool is_terminator() const { return kind == kind_type::terminator; }

  // A CIE gains a letter and a data byte for each addition, an FDE only its augmentation size.
  size_t added_bytes() const {
    if (is_cie())
      return 2 * (cie->add_augmentation_size + cie->add_fde_encoding);
    return is_fde() && cie->add_augmentation_size;
  }
  uint64_t output_size() const {
    return removed ? 0 : align_up(size + added_bytes(), eh_address_size);
  }
};

// The containers keep their elements in place: entries and CIEs point to each other.
struct eh_frame_section_info {
  std::deque<eh_frame_entry> entries;
  std::deque<cie_record> cies;
};

// False when the contents are malformed or hold anything that editing could spoil.
[[nodiscard]] bool parse_eh_frame_entries(const link_info_record& info, section_record& section,
                                          byte_span contents, const reloc_cookie& cookie,
                                          eh_frame_section_info& parsed);

}  // namespace marlkit
