// The pieces that make up an output section during a link. The linker lists them in the
// section's `link_orders`, in the order of the output bytes; the final link carries them out.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "objfile/core/reloc_code.h"
#include "support/bytes.h"

namespace marlkit {

struct section_record;

// The relocated contents of an input section.
struct link_order_indirect {
  section_record* section = nullptr;
};

// Literal bytes. The pattern is repeated, or cut, to the size of the order; none means zeros.
struct link_order_data {
  byte_vector pattern;
};

// A relocation for relocatable output, against an output section or else a named symbol.
struct link_order_reloc {
  reloc_code code{};
  section_record* section = nullptr;
  std::string_view symbol_name;
  int64_t addend = 0;
};

struct link_order {
  uint64_t offset = 0;  // in the output section
  uint64_t size = 0;
  // A section may have an order for each of many inputs, and few relocations: those lie apart.
  std::variant<link_order_indirect, link_order_data, std::shared_ptr<const link_order_reloc>>
      payload;

  // The section that the order copies; null for the other kinds.
  section_record* input_section() const {
    const auto* indirect = std::get_if<link_order_indirect>(&payload);
    return indirect ? indirect->section : nullptr;
  }
  const link_order_reloc* reloc() const {
    const auto* reloc = std::get_if<std::shared_ptr<const link_order_reloc>>(&payload);
    return reloc ? reloc->get() : nullptr;
  }
};

}  // namespace marlkit
