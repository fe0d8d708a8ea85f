/*
 * Loads the sections of one file for the DWARF printers and keeps those that they share. A load
 * takes the stored or the relocated bytes, uncompresses them if the section goes by its compressed
 * name, and wraps them in a debug_section. load_debug_section looks in kept_ first and reads the
 * file only for a kind that is not there yet.
 */
#include "tools/dwarf/dump_context.h"

#include "objfile/lines/compressed_section.h"
#include "objfile/link/relocated_contents.h"
#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::dwarf_dump {

std::optional<debug_section> dump_context::load_specific_debug_section(
    const debug_section_kind& kind, section_record& section) {
  const bool is_compressed = section.name == kind.compressed_name;
  const std::string_view name = is_compressed ? kind.compressed_name : kind.name;
  const bool is_relocatable = !file_.has(EXEC_P | DYNAMIC);
  std::optional<byte_vector> contents =
      is_relocatable && kind.loading == relocated
          ? oxl_simple_get_relocated_section_contents(file_, section, symbols_)
          : oxl_malloc_and_get_section(file_, section);
  if (!contents) {
    print(tr("\nCan't get contents for section '%s'.\n"), name);
    return std::nullopt;
  }
  if (is_compressed && !oxl_uncompress_section_contents(*contents)) {
    print(tr("\nCan't uncompress section '%s'.\n"), name);
    return std::nullopt;
  }
  return debug_section{.name = name,
                       .contents = std::move(*contents),
                       .order = file_.data_order(),
                       .eh_addr_size = file_.target->arch_size() == 64 ? 8u : 4u};
}

debug_section* dump_context::load_debug_section(const debug_section_kind& kind) {
  if (!kept_.contains(kind.name)) {
    section_record* section = oxl_get_section_by_name(file_, kind.name);
    if (section == nullptr)
      section = oxl_get_section_by_name(file_, kind.compressed_name);
    std::optional<debug_section> loaded =
        section ? load_specific_debug_section(kind, *section) : std::nullopt;
    // A failure leaves nothing in kept_, so the next call for this kind tries again.
    if (!loaded)
      return nullptr;
    keep(kind, std::move(*loaded));
  }
  return &kept_.at(kind.name);
}

void dump_context::keep(const debug_section_kind& kind, debug_section section) {
  section.abandoned = false;
  // try_emplace leaves an existing entry alone, and map nodes do not move, so pointers that
  // load_debug_section gave out earlier stay good.
  kept_.try_emplace(kind.name, std::move(section));
}

}  // namespace marlkit::dwarf_dump
