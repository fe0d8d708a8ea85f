#include "objfile/elf/version_records.h"

#include "objfile/elf/field_cursor.h"

namespace marlkit {

namespace {

// The stored fields of each record, in their order. A reader checks that the record's stored_size
// is there, so its fields take exactly that.

constexpr auto verdef_fields = [](record_of<elf_verdef_record> auto& record, auto& fields) {
  fields.u16(record.vd_version);
  fields.u16(record.vd_flags);
  fields.u16(record.vd_ndx);
  fields.u16(record.vd_cnt);
  fields.u32(record.vd_hash);
  fields.u32(record.vd_aux);
  fields.u32(record.vd_next);
};
static_assert(stored_size_of<elf_verdef_record>(verdef_fields) == elf_verdef_record::stored_size,
              "the stored fields fill the stored record");

constexpr auto verdaux_fields = [](record_of<elf_verdaux_record> auto& record, auto& fields) {
  fields.u32(record.vda_name);
  fields.u32(record.vda_next);
};
static_assert(stored_size_of<elf_verdaux_record>(verdaux_fields) == elf_verdaux_record::stored_size,
              "the stored fields fill the stored record");

constexpr auto verneed_fields = [](record_of<elf_verneed_record> auto& record, auto& fields) {
  fields.u16(record.vn_version);
  fields.u16(record.vn_cnt);
  fields.u32(record.vn_file);
  fields.u32(record.vn_aux);
  fields.u32(record.vn_next);
};
static_assert(stored_size_of<elf_verneed_record>(verneed_fields) == elf_verneed_record::stored_size,
              "the stored fields fill the stored record");

constexpr auto vernaux_fields = [](record_of<elf_vernaux_record> auto& record, auto& fields) {
  fields.u32(record.vna_hash);
  fields.u16(record.vna_flags);
  fields.u16(record.vna_other);
  fields.u32(record.vna_name);
  fields.u32(record.vna_next);
};
static_assert(stored_size_of<elf_vernaux_record>(vernaux_fields) == elf_vernaux_record::stored_size,
              "the stored fields fill the stored record");

}  // namespace

elf_verdef_record _oxl_elf_swap_verdef_in(const uint8_t* in, byte_order order) {
  return read_fields<elf_verdef_record>(in, order, verdef_fields);
}

elf_verdaux_record _oxl_elf_swap_verdaux_in(const uint8_t* in, byte_order order) {
  return read_fields<elf_verdaux_record>(in, order, verdaux_fields);
}

elf_verneed_record _oxl_elf_swap_verneed_in(const uint8_t* in, byte_order order) {
  return read_fields<elf_verneed_record>(in, order, verneed_fields);
}

elf_vernaux_record _oxl_elf_swap_vernaux_in(const uint8_t* in, byte_order order) {
  return read_fields<elf_vernaux_record>(in, order, vernaux_fields);
}

uint16_t _oxl_elf_swap_versym_in(const uint8_t* in, byte_order order) {
  return load<uint16_t>(in, order);
}

void _oxl_elf_swap_verdef_out(const elf_verdef_record& record, uint8_t* out, byte_order order) {
  write_fields(record, out, order, verdef_fields);
}

void _oxl_elf_swap_verdaux_out(const elf_verdaux_record& record, uint8_t* out, byte_order order) {
  write_fields(record, out, order, verdaux_fields);
}

void _oxl_elf_swap_verneed_out(const elf_verneed_record& record, uint8_t* out, byte_order order) {
  write_fields(record, out, order, verneed_fields);
}

void _oxl_elf_swap_vernaux_out(const elf_vernaux_record& record, uint8_t* out, byte_order order) {
  write_fields(record, out, order, vernaux_fields);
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
