#include "objfile/rx/link/section_relocator.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "objfile/rx/link/relocation_stack.h"
#include "objfile/rx/relocation_table.h"

namespace marlkit {
namespace {

using symbol_state = rx_resolved_symbol::state;

// The warning spells the type's name without its "R_".
std::string deprecation_warning(uint32_t type) {
  const std::string_view name = rx_reloc_kind(type).name;
  return "%B:%A: Warning: deprecated Orvelco reloc " + std::string(name.substr(2)) +
         " detected against: %s.";
}

// The engine's results have no name of their own for this one.
constexpr reloc_result misaligned = reloc_result::other;

// An image format has no byte order, and then the input's holds.
byte_order order_of_output(const link_info_record& link, const section_record& section) {
  const byte_order order = link.output_file->data_order();
  return order != byte_order::unknown ? order : section.owner->data_order();
}

}  // namespace

bool rx_uses_stack(uint32_t type) {
  return rx_field_of(type).source == rx_value_source::stack || rx_is_stack_operation(type);
}

rx_section_relocator::rx_section_relocator(link_info_record& link, section_record& section,
                                           mutable_byte_span contents)
    : link_(link),
      state_(link.backend<rx_link_state>()),
      section_(section),
      contents_(contents.first(std::min<uint64_t>(contents.size(), section.extent()))),
      file_order_(order_of_output(link, section)),
      is_quiet_(link.output_file == section.owner) {}

bool rx_section_relocator::relocate(uint32_t type, uint64_t offset, int64_t addend,
                                    const rx_resolved_symbol& symbol) {
  if (symbol.status == symbol_state::discarded && !rx_uses_stack(type)) {
    clear_field(type, offset);
    return true;
  }
  const request reloc{type, offset, addend, symbol};
  if (rx_reloc_role_of(type) == rx_reloc_role::deprecated)
    warn(deprecation_warning(type).c_str(), reloc);
  const reloc_result result = apply(reloc);
  return report(state_.stack.take_misuse() ? reloc_result::dangerous : result, reloc);
}

void rx_section_relocator::clear_field(uint32_t type, uint64_t offset) {
  const rx_field& field = rx_field_of(type);
  if (range_within(offset, field.size, contents_.size()))
    field.store(contents_.data() + offset, 0, file_order_);
}

reloc_result rx_section_relocator::apply(const request& reloc) {
  if (const rx_field& field = rx_field_of(reloc.type); field.source != rx_value_source::none)
    return fill_field(reloc, field);
  if (rx_is_stack_operation(reloc.type))
    operate_on_stack(reloc);
  else if (reloc.type != R_RX_NONE && reloc.type != R_RX_OV_RELAX)
    return reloc_result::not_supported;
  return reloc_result::ok;
}

void rx_section_relocator::operate_on_stack(const request& reloc) {
  rx_stack& stack = state_.stack;
  switch (rx_pushed_value_of(reloc.type)) {
    case rx_pushed_value::symbol:
      if (reloc.symbol.status == symbol_state::undefined ||
          reloc.symbol.status == symbol_state::undefined_weak)
        warn("Warning: RX_SYM reloc with an unknown symbol", reloc);
      if (reloc.symbol.status != symbol_state::undefined || is_quiet_)
        stack.push(symbol_value(reloc));
      break;
    case rx_pushed_value::section_size: stack.push(section_.size); break;
    case rx_pushed_value::section_address: stack.push(section_.output_section->vma); break;
    case rx_pushed_value::rom_start:
      stack.push(special_symbol(state_.rom_start, rx_rom_start_symbol, reloc.offset));
      break;
    case rx_pushed_value::ram_start:
      stack.push(special_symbol(state_.ram_start, rx_ram_start_symbol, reloc.offset));
      break;
    case rx_pushed_value::none: stack.calculate(reloc.type);
  }
}

// The field receives its low bits even when the value does not fit.
reloc_result rx_section_relocator::fill_field(const request& reloc, const rx_field& field) {
  if (!range_within(reloc.offset, field.size, contents_.size())) {
    if (field.source == rx_value_source::stack)
      state_.stack.pop();
    return reloc_result::out_of_range;
  }
  const uint64_t value = field_value(reloc, field);
  const int64_t scaled = static_cast<int64_t>(value) >> field.scale_power;
  field.store(&contents_[reloc.offset], scaled, field.order_in(section_, file_order_));
  if (!field.holds(static_cast<int64_t>(value)))
    return reloc_result::overflow;
  return (value & low_bits(field.scale_power)) != 0 ? misaligned : reloc_result::ok;
}

uint64_t rx_section_relocator::symbol_value(const request& reloc) const {
  if (reloc.symbol.status == symbol_state::undefined_weak ||
      reloc.symbol.status == symbol_state::discarded)
    return 0;
  const uint64_t value = reloc.symbol.address + reloc.addend;
  if (!rx_reloc_kind(reloc.type).pc_relative)
    return value;
  const uint64_t opcode =
      section_.output_address() + reloc.offset - rx_field_of(reloc.type).distance_from_opcode();
  return sign_extend(value - opcode, 32);
}

uint64_t rx_section_relocator::field_value(const request& reloc, const rx_field& field) {
  switch (field.source) {
    case rx_value_source::stack: return state_.stack.pop();
    case rx_value_source::negated_symbol: return -symbol_value(reloc);
    case rx_value_source::small_data_offset:
      return symbol_value(reloc) - special_symbol(state_.gp, rx_gp_symbol, reloc.offset);
    case rx_value_source::field_less_symbol:
      return load<uint32_t>(&contents_[reloc.offset], file_order_) - symbol_value(reloc);
    default: return symbol_value(reloc);
  }
}

uint64_t rx_section_relocator::special_symbol(std::optional<uint64_t>& cached,
                                              std::string_view name, uint64_t offset) {
  if (!cached) {
    const link_hash_entry* entry =
        link_.link_hash ? link_.link_hash->lookup_followed(name) : nullptr;
    const bool is_defined = entry && entry->is_defined();
    if (!is_defined)
      link_.callbacks->undefined_symbol(name, site(offset), true);
    cached = is_defined ? entry->address() : 0;
  }
  return *cached;
}

bool rx_section_relocator::report(reloc_result result, const request& reloc) {
  switch (result) {
    case reloc_result::ok: return true;
    case reloc_result::overflow:
      if (reloc.type != R_RX_DIR24S_PCREL) {
        return link_.callbacks->reloc_overflow(reloc.symbol.entry, reloc.symbol.name,
                                               rx_reloc_kind(reloc.type).name, 0,
                                               site(reloc.offset));
      }
      warn("%B(%A): error: call to undefined function '%s'", reloc);
      // An undefined symbol has been judged already, and the user may have allowed it.
      if (reloc.symbol.status == symbol_state::defined)
        link_.callbacks->einfo("%X", {});
      return true;
    case misaligned:
      warn("%B(%A): warning: unaligned access to symbol '%s' in the small data area", reloc);
      return true;
    case reloc_result::out_of_range:
      return fail_link("%B(%A): internal error: out of range error", reloc);
    case reloc_result::not_supported:
      return fail_link("%B(%A): internal error: unsupported relocation error", reloc);
    case reloc_result::dangerous:
      return fail_link("%B(%A): internal error: dangerous relocation", reloc);
    default: return fail_link("%B(%A): internal error: unknown error", reloc);
  }
}

bool rx_section_relocator::fail_link(const char* message, const request& reloc) {
  if (is_quiet_)
    return oxl_fail(library_error::bad_value);
  warn(message, reloc);
  link_.callbacks->einfo("%X", {});
  return true;
}

void rx_section_relocator::warn(const char* message, const request& reloc) const {
  if (!is_quiet_)
    oxl_report(message, *section_.owner, section_, reloc.symbol.name);
}

}  // namespace marlkit
