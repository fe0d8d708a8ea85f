// Applies RX relocations to the contents of one input section, and reports what goes wrong.
// Every kind of link comes here, so that all output formats get the same bytes.
#pragma once

#include "objfile/rx/link/field.h"
#include "objfile/rx/link/link_state.h"

namespace marlkit {

// What a relocation's symbol has turned out to be.
struct rx_resolved_symbol {
  enum class state { defined, undefined, undefined_weak, discarded };

  state status = state::defined;
  uint64_t address = 0;
  std::string_view name;
  link_hash_entry* entry = nullptr;  // Of a global symbol in an ELF link.
};

// Whether the type belongs to a run on the stack, which must stay whole even when its symbol goes.
bool rx_uses_stack(uint32_t type);

class rx_section_relocator {
 public:
  rx_section_relocator(link_info_record& link, section_record& section, mutable_byte_span contents);

  // False when the work is to stop. Other errors fail the link once it has reported them all.
  [[nodiscard]] bool relocate(uint32_t type, uint64_t offset, int64_t addend,
                              const rx_resolved_symbol& symbol);

  // Zeroes the bits of a field, and no others.
  void clear_field(uint32_t type, uint64_t offset);

  link_site site(uint64_t offset) const { return {section_.owner, &section_, offset}; }

 private:
  struct request {
    uint32_t type;
    uint64_t offset;
    int64_t addend;
    const rx_resolved_symbol& symbol;
  };

  reloc_result apply(const request& reloc);
  void operate_on_stack(const request& reloc);
  reloc_result fill_field(const request& reloc, const rx_field& field);
  uint64_t symbol_value(const request& reloc) const;
  uint64_t field_value(const request& reloc, const rx_field& field);
  uint64_t special_symbol(std::optional<uint64_t>& cached, std::string_view name, uint64_t offset);

  bool report(reloc_result result, const request& reloc);
  bool fail_link(const char* message, const request& reloc);
  void warn(const char* message, const request& reloc) const;

  link_info_record& link_;
  rx_link_state& state_;
  section_record& section_;
  mutable_byte_span contents_;
  byte_order file_order_;
  // A file that is only being read for its debugging information is its own output.
  bool is_quiet_;
};

}  // namespace marlkit
