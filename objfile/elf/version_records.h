// The records of the symbol-versioning sections, their conversion to and from a file's bytes, and
// the two symbol-name hashes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "support/bytes.h"

namespace marlkit {

struct object_file;

// Each stored_size is checked against the record's stored fields, where they are listed.

struct elf_verdaux_record {
  static constexpr uint32_t stored_size = 8;

  uint32_t vda_name = 0;
  uint32_t vda_next = 0;

  std::string_view name{};
};

struct elf_verdef_record {
  static constexpr uint32_t stored_size = 20;

  uint16_t vd_version = 0;
  uint16_t vd_flags = 0;
  uint16_t vd_ndx = 0;
  uint16_t vd_cnt = 0;
  uint32_t vd_hash = 0;
  uint32_t vd_aux = 0;
  uint32_t vd_next = 0;

  object_file* owner = nullptr;
  std::optional<std::string_view> node_name{};  // that of the first auxiliary entry, if any
  std::vector<elf_verdaux_record> auxiliaries{};
  uint32_t export_reference_number = 0;  // for the link
};

struct elf_vernaux_record {
  static constexpr uint32_t stored_size = 16;

  uint32_t vna_hash = 0;
  uint16_t vna_flags = 0;
  uint16_t vna_other = 0;  // the version index given to this version
  uint32_t vna_name = 0;
  uint32_t vna_next = 0;

  std::string_view name{};
};

struct elf_verneed_record {
  static constexpr uint32_t stored_size = 16;

  uint16_t vn_version = 0;
  uint16_t vn_cnt = 0;
  uint32_t vn_file = 0;
  uint32_t vn_aux = 0;
  uint32_t vn_next = 0;

  object_file* owner = nullptr;
  std::string_view file_name{};
  std::vector<elf_vernaux_record> auxiliaries{};
};

// Each takes a pointer to one whole stored record.
elf_verdef_record _oxl_elf_swap_verdef_in(const uint8_t* in, byte_order order);
elf_verdaux_record _oxl_elf_swap_verdaux_in(const uint8_t* in, byte_order order);
elf_verneed_record _oxl_elf_swap_verneed_in(const uint8_t* in, byte_order order);
elf_vernaux_record _oxl_elf_swap_vernaux_in(const uint8_t* in, byte_order order);
uint16_t _oxl_elf_swap_versym_in(const uint8_t* in, byte_order order);
void _oxl_elf_swap_verdef_out(const elf_verdef_record& record, uint8_t* out, byte_order order);
void _oxl_elf_swap_verdaux_out(const elf_verdaux_record& record, uint8_t* out, byte_order order);
void _oxl_elf_swap_verneed_out(const elf_verneed_record& record, uint8_t* out, byte_order order);
void _oxl_elf_swap_vernaux_out(const elf_vernaux_record& record, uint8_t* out, byte_order order);
void _oxl_elf_swap_versym_out(uint16_t version, uint8_t* out, byte_order order);

// The hashes of ".hash" and of ".gnu.hash".
uint32_t oxl_elf_hash(std::string_view name);
uint32_t oxl_elf_gnu_hash(std::string_view name);

}  // namespace marlkit
