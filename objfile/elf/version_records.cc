#include "objfile/elf/version_records.h"

#include "objfile/elf/field_cursor.h"

namespace marlkit {

elf_verdef_record _oxl_elf_swap_verdef_in(const uint8_t* in, byte_order order) {
  field_reader fields(in, order);
  return {.vd_version = fields.u16(),
          .vd_flags = fields.u16(),
          .vd_ndx = fields.u16(),
          .vd_cnt = fields.u16(),
          .vd_hash = fields.u32(),
          .vd_aux = fields.u32(),
          .vd_next = fields.u32()};
}

elf_verdaux_record _oxl_elf_swap_verdaux_in(const uint8_t* in, byte_order order) {
  field_reader fields(in, order);
  return {.vda_name = fields.u32(), .vda_next = fields.u32()};
}

elf_verneed_record _oxl_elf_swap_verneed_in(const uint8_t* in, byte_order order) {
  field_reader fields(in, order);
  return {.vn_version = fields.u16(),
          .vn_cnt = fields.u16(),
          .vn_file = fields.u32(),
          .vn_aux = fields.u32(),
          .vn_next = fields.u32()};
}

elf_vernaux_record _oxl_elf_swap_vernaux_in(const uint8_t* in, byte_order order) {
  field_reader fields(in, order);
  return {.vna_hash = fields.u32(),
          .vna_flags = fields.u16(),
          .vna_other = fields.u16(),
          .vna_name = fields.u32(),
          .vna_next = fields.u32()};
}

uint16_t _oxl_elf_swap_versym_in(const uint8_t* in, byte_order order) {
  return load<uint16_t>(in, order);
}

void _oxl_elf_swap_verdef_out(const elf_verdef_record& record, uint8_t* out, byte_order order) {
  field_writer fields(out, order);
  fields.u16(record.vd_version);
  fields.u16(record.vd_flags);
  fields.u16(record.vd_ndx);
  fields.u16(record.vd_cnt);
  fields.u32(record.vd_hash);
  fields.u32(record.vd_aux);
  fields.u32(record.vd_next);
}

void _oxl_elf_swap_verdaux_out(const elf_verdaux_record& record, uint8_t* out, byte_order order) {
  field_writer fields(out, order);
  fields.u32(record.vda_name);
  fields.u32(record.vda_next);
}

void _oxl_elf_swap_verneed_out(const elf_verneed_record& record, uint8_t* out, byte_order order) {
  field_writer fields(out, order);
  fields.u16(record.vn_version);
  fields.u16(record.vn_cnt);
  fields.u32(record.vn_file);
  fields.u32(record.vn_aux);
  fields.u32(record.vn_next);
}

void _oxl_elf_swap_vernaux_out(const elf_vernaux_record& record, uint8_t* out, byte_order order) {
  field_writer fields(out, order);
  fields.u32(record.vna_hash);
  fields.u16(record.vna_flags);
  fields.u16(record.vna_other);
  fields.u32(record.vna_name);
  fields.u32(record.vna_next);
}

void _oxl_elf_swap_versym_out(uint16_t version, uint8_t* out, byte_order order) {
  store<uint16_t>(out, version, order);
}

uint32_t oxl_elf_hash(std::string_view name) {
  uint32_t hash = 0;
  for (const unsigned char byte : name) {
    hash = (hash << 4) + byte;
    const uint32_t top = hash & 0xf0000000;
    hash ^= top >> 24;
    hash ^= top;
  }
  return hash;
}

uint32_t oxl_elf_gnu_hash(std::string_view name) {
  uint32_t hash = 5381;
  for (const unsigned char byte : name)
    hash = hash * 33 + byte;
  return hash;
}

}  // namespace marlkit
