#include "objfile/core/relocation.h"

#include <algorithm>

#include "objfile/core/object_file.h"

namespace marlkit {
namespace {

// A width of 0 stands for all 64 bits.
uint64_t ones(unsigned bits) {
  return low_bits(bits == 0 ? 64 : bits);
}

bool is_negated(const reloc_kind& kind) {
  return kind.size == reloc_size::two_bytes_negated || kind.size == reloc_size::four_bytes_negated;
}

// Nothing for a field that the engine cannot load as one number.
std::optional<size_t> field_size(const reloc_kind& kind) {
  switch (kind.size) {
    case reloc_size::no_field: return 0;
    case reloc_size::one_byte: return 1;
    case reloc_size::two_bytes:
    case reloc_size::two_bytes_negated: return 2;
    case reloc_size::four_bytes:
    case reloc_size::four_bytes_negated: return 4;
    case reloc_size::eight_bytes: return 8;
    case reloc_size::sixteen_bytes: break;
  }
  return std::nullopt;
}

size_t loadable_field_size(const reloc_kind& kind) {
  const size_t size = field_size(kind).value_or(0);
  if (size == 0)
    _oxl_abort();
  return size;
}

uint64_t positioned(const reloc_kind& kind, uint64_t value) {
  return value >> kind.rightshift << kind.bitpos;
}

void add_to_field(const reloc_kind& kind, mutable_byte_span field, uint64_t amount,
                  byte_order order) {
  const uint64_t old = load_uint(field.data(), field.size(), order);
  const uint64_t sum = (old & kind.src_mask) + amount;
  store_uint(field.data(), field.size(), (old & ~kind.dst_mask) | (sum & kind.dst_mask), order);
}

// The bytes from that offset of the section to the end of what the site holds of it.
mutable_byte_span bytes_from(const reloc_site& site, uint64_t address) {
  const uint64_t end = std::min(site.section.extent(), site.data_offset + site.data.size());
  if (address < site.data_offset || address > end)
    return {};
  return site.data.subspan(address - site.data_offset, end - address);
}

// Checks the value and puts it into the field, also when it overflows.
reloc_result store_value(const reloc_kind& kind, const reloc_site& site, uint64_t address,
                         uint64_t value) {
  const std::optional<size_t> size = field_size(kind);
  if (!size)
    return reloc_result::other;
  const mutable_byte_span field = bytes_from(site, address);
  if (field.size() < *size)
    return reloc_result::out_of_range;

  const uint64_t amount = positioned(kind, value);
  add_to_field(kind, field.first(*size), is_negated(kind) ? -amount : amount,
               site.file.data_order());
  return oxl_check_overflow(kind.complain_on_overflow, kind.bitsize, kind.rightshift,
                            site.file.arch->bits_per_address, value);
}

// Whether adding the value to the addend that the field holds leaves the field's range.
bool sum_overflows(const reloc_kind& kind, unsigned address_bits, uint64_t value, uint64_t field) {
  if (kind.complain_on_overflow == overflow_rule::none)
    return false;
  const uint64_t field_mask = ones(kind.bitsize);
  const uint64_t address_mask = ones(address_bits) | field_mask;
  const uint64_t a = (value & address_mask) >> kind.rightshift;
  uint64_t b = (field & kind.src_mask & address_mask) >> kind.bitpos;
  if (kind.complain_on_overflow == overflow_rule::unsigned_field)
    return ((a | b | ((a + b) & address_mask)) & ~field_mask) != 0;

  if (oxl_check_overflow(kind.complain_on_overflow, kind.bitsize, kind.rightshift, address_bits,
                         value) != reloc_result::ok)
    return true;
  const bool is_signed = kind.complain_on_overflow == overflow_rule::signed_field;
  const uint64_t sign_mask = ~(is_signed ? field_mask >> 1 : field_mask);
  const uint64_t addend_sign = ((~kind.src_mask >> 1) & kind.src_mask) >> kind.bitpos;
  b = (b ^ addend_sign) - addend_sign;
  // Operands of one sign, and a sum of the other.
  return (~(a ^ b) & (a ^ (a + b)) & sign_mask & address_mask) != 0;
}

// The symbol's place in its output section, plus the addend. The output section's own address is
// left for the next link when the relocation is kept with an addend of its own.
uint64_t target_value(const reloc_record& reloc, const reloc_site& site) {
  const section_record& home = *reloc.symbol->section;
  const bool is_placed = home.output_section && (!site.output || reloc.howto->partial_inplace);
  return (home.is_common() ? 0 : reloc.symbol->value) + (is_placed ? home.output_section->vma : 0) +
         home.output_offset + reloc.addend;
}

// What a pc-relative value counts from: the field, or else the start of the section.
uint64_t pc_relative_base(const reloc_kind& kind, const reloc_site& site, uint64_t address) {
  return site.section.output_address() + (kind.pcrel_offset ? address : 0);
}

// The result when there is nothing for the generic engine to do.
std::optional<reloc_result> settle_early(reloc_record& reloc, reloc_site& site) {
  if (site.output && reloc.symbol->section->is_absolute()) {
    reloc.address += site.section.output_offset;
    return reloc_result::ok;
  }
  if (reloc.howto->special_function) {
    const reloc_result result = reloc.howto->special_function(reloc, site);
    if (result != reloc_result::proceed)
      return result;
  }
  if (reloc.address > site.section.extent())
    return reloc_result::out_of_range;
  return std::nullopt;
}

reloc_result keep_for_next_link(reloc_record& reloc, const reloc_site& site, uint64_t value) {
  const uint64_t address = reloc.address;
  reloc.address += site.section.output_offset;
  reloc.addend = value;
  return reloc.howto->partial_inplace ? store_value(*reloc.howto, site, address, value)
                                      : reloc_result::ok;
}

}  // namespace

const reloc_kind address32_reloc_kind = {.size = reloc_size::four_bytes,
                                         .bitsize = 32,
                                         .name = "VRT32",
                                         .src_mask = 0xffffffff,
                                         .dst_mask = 0xffffffff,
                                         .pcrel_offset = true};

const reloc_kind discarded_reloc_kind = {.name = "unused"};

std::optional<reloc_vector> oxl_canonicalize_reloc(object_file& file, section_record& section,
                                                   symbol_span symbols) {
  if (file.format != object_format::object)
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  return file.target->canonicalize_reloc(file, section, symbols);
}

void oxl_set_reloc(section_record& section, reloc_vector relocs) {
  section.out_relocations = std::move(relocs);
  section.reloc_count = static_cast<uint32_t>(section.out_relocations.size());
}

const reloc_kind* oxl_reloc_type_lookup(const object_file& file, reloc_code code) {
  return file.target->reloc_type_lookup(file, code);
}

const reloc_kind* oxl_reloc_name_lookup(const object_file& file, std::string_view name) {
  return file.target->reloc_name_lookup(name);
}

const reloc_kind* oxl_default_reloc_type_lookup(const object_file& file, reloc_code code) {
  if (!oxl_assert(code == OXL_RELOC_CTOR))
    return nullptr;
  oxl_assert(file.arch->bits_per_address == 32);
  return &address32_reloc_kind;
}

size_t oxl_get_reloc_size(const reloc_kind& kind) {
  if (kind.size == reloc_size::two_bytes_negated)
    _oxl_abort();
  return field_size(kind).value_or(16);
}

reloc_result oxl_check_overflow(overflow_rule rule, unsigned bitsize, unsigned rightshift,
                                unsigned address_bits, uint64_t value) {
  if (rule == overflow_rule::none)
    return reloc_result::ok;
  const uint64_t field_mask = ones(bitsize);
  const uint64_t address_mask = ones(address_bits) | field_mask;
  const uint64_t sign_mask = ~(rule == overflow_rule::signed_field ? field_mask >> 1 : field_mask);
  const uint64_t excess = ((value & address_mask) >> rightshift) & sign_mask;
  const bool is_small_negative =
      rule != overflow_rule::unsigned_field && excess == ((address_mask >> rightshift) & sign_mask);
  return excess == 0 || is_small_negative ? reloc_result::ok : reloc_result::overflow;
}

reloc_result oxl_perform_relocation(reloc_record& reloc, reloc_site& site) {
  if (const std::optional<reloc_result> settled = settle_early(reloc, site))
    return *settled;

  const reloc_kind& kind = *reloc.howto;
  uint64_t value = target_value(reloc, site);
  if (kind.pc_relative)
    value -= pc_relative_base(kind, site, reloc.address);
  if (site.output)
    return keep_for_next_link(reloc, site, value);

  reloc.addend = 0;
  const reloc_result result = store_value(kind, site, reloc.address, value);
  const bool was_stored = result == reloc_result::ok || result == reloc_result::overflow;
  const bool is_undefined =
      reloc.symbol->section->is_undefined() && !reloc.symbol->has(SYMBOL_WEAK);
  return was_stored && is_undefined ? reloc_result::undefined : result;
}

reloc_result oxl_install_relocation(reloc_record& reloc, reloc_site& site) {
  site.output = &site.file;
  if (const std::optional<reloc_result> settled = settle_early(reloc, site))
    return *settled;

  const reloc_kind& kind = *reloc.howto;
  if (kind.partial_inplace && kind.size == reloc_size::two_bytes_negated)
    return reloc_result::other;
  uint64_t value = target_value(reloc, site);
  if (kind.pc_relative)
    value -= site.section.output_address() +
             (kind.pcrel_offset && kind.partial_inplace ? reloc.address : 0);
  return keep_for_next_link(reloc, site, value);
}

reloc_result _oxl_relocate_contents(const reloc_kind& kind, const object_file& file, uint64_t value,
                                    mutable_byte_span field) {
  const size_t size = loadable_field_size(kind);
  if (field.size() < size)
    return reloc_result::out_of_range;
  if (is_negated(kind))
    value = -value;
  const bool overflows = sum_overflows(kind, file.arch->bits_per_address, value,
                                       load_uint(field.data(), size, file.data_order()));
  add_to_field(kind, field.first(size), positioned(kind, value), file.data_order());
  return overflows ? reloc_result::overflow : reloc_result::ok;
}

reloc_result _oxl_clear_contents(const reloc_kind& kind, const object_file& file,
                                 mutable_byte_span field) {
  // A relocation without a field has nothing to clear.
  if (kind.size == reloc_size::no_field)
    return reloc_result::ok;
  const size_t size = loadable_field_size(kind);
  if (field.size() < size)
    return reloc_result::out_of_range;
  const uint64_t old = load_uint(field.data(), size, file.data_order());
  store_uint(field.data(), size, old & ~kind.dst_mask, file.data_order());
  return reloc_result::ok;
}

reloc_result _oxl_final_link_relocate(const reloc_kind& kind, const reloc_site& site,
                                      uint64_t address, uint64_t value, uint64_t addend) {
  value += addend;
  if (kind.pc_relative)
    value -= pc_relative_base(kind, site, address);
  return _oxl_relocate_contents(kind, site.file, value, bytes_from(site, address));
}

}  // namespace marlkit
