// Relocation records, the descriptions of their kinds, and the generic engine that applies one.
// Kinds are constants of the targets; records are plain values.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "objfile/core/reloc_code.h"
#include "objfile/core/symbol.h"
#include "support/bytes.h"

namespace marlkit {

struct reloc_kind;

enum class reloc_result {
  ok,
  overflow,
  out_of_range,
  proceed,
  not_supported,
  other,
  undefined,
  dangerous
};

enum class overflow_rule { none, bit_field, signed_field, unsigned_field };

// A negated field receives the negative of the value.
enum class reloc_size : int8_t {
  four_bytes_negated = -2,
  two_bytes_negated = -1,
  one_byte = 0,
  two_bytes = 1,
  four_bytes = 2,
  no_field = 3,
  eight_bytes = 4,
  sixteen_bytes = 8,
};

struct reloc_record {
  symbol_record* symbol = nullptr;
  uint64_t address = 0;  // The field's offset in its section.
  uint64_t addend = 0;
  const reloc_kind* howto = nullptr;
};

using reloc_vector = std::vector<reloc_record>;

// Where a relocation is being applied.
struct reloc_site {
  object_file& file;
  section_record& section;
  mutable_byte_span data;
  uint64_t data_offset = 0;       // The offset in the section at which `data` begins.
  object_file* output = nullptr;  // Set when the relocation is kept for relocatable output.
  std::string_view message = {};  // Left by a special function whose result is `dangerous`.
};

struct reloc_kind {
  uint32_t type = 0;
  unsigned rightshift = 0;
  reloc_size size = reloc_size::one_byte;
  unsigned bitsize = 0;
  bool pc_relative = false;
  unsigned bitpos = 0;
  overflow_rule complain_on_overflow = overflow_rule::none;
  // Has the first word; `proceed` hands on to the generic engine.
  reloc_result (*special_function)(reloc_record& reloc, reloc_site& site) = nullptr;
  std::string_view name;
  bool partial_inplace = false;  // The field itself holds an addend.
  uint64_t src_mask = 0;
  uint64_t dst_mask = 0;
  bool pcrel_offset = false;  // Relative to the field, not to the section's start.
};

extern const reloc_kind address32_reloc_kind;
// Stands in for relocations against discarded sections.
extern const reloc_kind discarded_reloc_kind;

// A fresh copy of the section's relocations, resolved against the file's canonical symbols.
[[nodiscard]] std::optional<reloc_vector> oxl_canonicalize_reloc(object_file& file,
                                                                 section_record& section,
                                                                 symbol_span symbols);
// The relocations to write.
void oxl_set_reloc(section_record& section, reloc_vector relocs);

const reloc_kind* oxl_reloc_type_lookup(const object_file& file, reloc_code code);
const reloc_kind* oxl_reloc_name_lookup(const object_file& file, std::string_view name);
const reloc_kind* oxl_default_reloc_type_lookup(const object_file& file, reloc_code code);

// The bytes of the field.
size_t oxl_get_reloc_size(const reloc_kind& kind);

reloc_result oxl_check_overflow(overflow_rule rule, unsigned bitsize, unsigned rightshift,
                                unsigned address_bits, uint64_t value);

// Applies a relocation for a final link or, when the site has an output, adjusts it for
// relocatable output.
reloc_result oxl_perform_relocation(reloc_record& reloc, reloc_site& site);
// The form for a program that is writing site.file itself.
reloc_result oxl_install_relocation(reloc_record& reloc, reloc_site& site);

// The field is at the start of `field`; one that does not fit there is out of range.
reloc_result _oxl_relocate_contents(const reloc_kind& kind, const object_file& file, uint64_t value,
                                    mutable_byte_span field);
reloc_result _oxl_clear_contents(const reloc_kind& kind, const object_file& file,
                                 mutable_byte_span field);

reloc_result _oxl_final_link_relocate(const reloc_kind& kind, const reloc_site& site,
                                      uint64_t address, uint64_t value, uint64_t addend);

}  // namespace marlkit
