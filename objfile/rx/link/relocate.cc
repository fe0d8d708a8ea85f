/*
 * Resolves the symbol of each relocation to a name, an address and a status, and hands these to
 * rx_section_relocator, which works on the section's contents. elf_section_job does this for ELF
 * symbols; in a relocatable link it adjusts the relocation records instead of applying them. The
 * other route reads the section itself and resolves canonical symbols. rx_final_link starts the
 * link that suits the output format, and for ELF it first checks the operand ranges that
 * relaxation relied on.
 */
#include "objfile/rx/link/relocate.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/elf/link/section_edit.h"
#include "objfile/rx/link/image_link.h"
#include "objfile/rx/link/operand.h"
#include "objfile/rx/link/section_relocator.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit {
namespace {

using symbol_state = rx_resolved_symbol::state;

class elf_section_job {
 public:
  // Keeps a reference to the job, which must outlive this object.
  explicit elf_section_job(const elf_relocation_job& job)
      : job_(job), file_(*job.section.owner), relocator_(job.info, job.section, job.contents) {}

  bool run() {
    for (elf_rela_record& reloc : job_.relocs) {
      if (!process(reloc))
        return false;
    }
    return true;
  }

 private:
  bool process(elf_rela_record& reloc) {
    const size_t index = reloc.symbol_index();
    // A low index that has no section is looked up as a global, where a missing entry counts as a
    // bad value.
    const bool is_local = index < job_.local_symbols.size() && job_.local_sections[index];
    const std::optional<rx_resolved_symbol> symbol =
        is_local ? resolve_local(reloc) : resolve_global(reloc);
    if (!symbol)
      return false;
    if (!job_.info.relocatable &&
        !relocator_.relocate(reloc.type(), reloc.r_offset, reloc.r_addend, *symbol))
      return false;

    // In a relocatable link, the addend of a local section symbol takes in where the input lies
    // within its output section: 8 with an output offset of 0x40 becomes 0x48.
    if (symbol->status == symbol_state::discarded)
      detach(reloc);
    else if (job_.info.relocatable && is_local && job_.local_symbols[index].type() == STT_SECTION)
      reloc.r_addend += static_cast<int64_t>(job_.local_sections[index]->output_offset);
    return true;
  }

  // Leaves a relocation that the next link can take as it is.
  void detach(elf_rela_record& reloc) {
    // A stack operation keeps its type, with no symbol and a zero addend, since losing one push or
    // pop would leave the rest of its run with the wrong entries. Other fields are cleared while
    // the record still tells their type, and only then does it become R_RX_NONE.
    const bool keeps_type = rx_uses_stack(reloc.type());
    if (!keeps_type)
      relocator_.clear_field(reloc.type(), reloc.r_offset);
    reloc.r_info = elf_reloc_info(0, keeps_type ? reloc.type() : R_RX_NONE);
    reloc.r_addend = 0;
  }

  rx_resolved_symbol resolve_local(elf_rela_record& reloc) const {
    const elf_sym_record& symbol = job_.local_symbols[reloc.symbol_index()];
    section_record* section = job_.local_sections[reloc.symbol_index()];
    rx_resolved_symbol resolved{.name = elf_link_symbol_name(file_, symbol).value_or("")};
    if (resolved.name.empty())
      resolved.name = section->name;
    if (!section->output_section || section->is_discarded())
      resolved.status = symbol_state::discarded;
    else
      resolved.address = _oxl_elf_rela_local_sym(symbol, section, reloc);
    return resolved;
  }

  std::optional<rx_resolved_symbol> resolve_global(const elf_rela_record& reloc) const {
    link_hash_entry* entry = elf_link_entry_of(file_, reloc.symbol_index());
    if (!entry)
      return oxl_fail(library_error::bad_value, std::nullopt);
    rx_resolved_symbol resolved{.name = entry->name, .entry = entry};
    if (entry->is_defined()) {
      resolved.address = entry->address();
      if (entry->def_section->is_discarded())
        resolved.status = symbol_state::discarded;
    } else if (entry->state == link_hash_undefined_weak) {
      resolved.status = symbol_state::undefined_weak;
    } else {
      resolved.status = symbol_state::undefined;
      if (!report_undefined(as_elf_entry(*entry), reloc.r_offset))
        return std::nullopt;
    }
    return resolved;
  }

  // Nothing outside the link can supply a symbol that is not visible there.
  bool report_undefined(const elf_link_hash_entry& entry, uint64_t offset) const {
    // True means that the work may go on. A relocatable link does not report the symbol. One
    // without default visibility is an error even when undefined symbols are to be ignored or only
    // warned about.
    const link_info_record& link = job_.info;
    const bool is_visible = entry.visibility() == STV_DEFAULT;
    if (link.relocatable || (link.unresolved_in_objects == report_ignore && is_visible))
      return true;
    const bool is_error = link.unresolved_in_objects == report_error || !is_visible;
    return link.callbacks->undefined_symbol(entry.name, relocator_.site(offset), is_error);
  }

  const elf_relocation_job& job_;
  object_file& file_;
  rx_section_relocator relocator_;
};

class rx_link_backend : public elf_link_backend {
 public:
  bool relocate_section(const elf_relocation_job& job) override {
    return rx_elf_relocate_section(job);
  }
};

rx_resolved_symbol resolve_canonical(const symbol_record& symbol) {
  // The tests for an output section come before output_address() is asked for. A common symbol's
  // value is not added, so it resolves to the start of its home.
  const section_record& home = *symbol.section;
  rx_resolved_symbol resolved{.name = symbol.name};
  if (home.is_undefined())
    resolved.status =
        symbol.has(SYMBOL_WEAK) ? symbol_state::undefined_weak : symbol_state::undefined;
  else if (!home.output_section || home.is_discarded())
    resolved.status = symbol_state::discarded;
  else
    resolved.address = home.output_address() + (home.is_common() ? 0 : symbol.value);
  return resolved;
}

}  // namespace

bool rx_elf_relocate_section(const elf_relocation_job& job) {
  return elf_section_job(job).run();
}

bool rx_get_relocated_section_contents(link_info_record& link, section_record& section,
                                       mutable_byte_span contents, symbol_span symbols) {
  // The buffer must hold at least section.extent() bytes. Relocations are applied in order, as
  // stack operations feed the fields after them, and the first failure can leave the contents
  // partly relocated.
  object_file& file = *section.owner;
  const std::optional<reloc_vector> relocs = oxl_canonicalize_reloc(file, section, symbols);
  if (!relocs || !oxl_get_section_contents(file, section, contents.first(section.extent())))
    return false;

  rx_section_relocator relocator(link, section, contents);
  // Only strong undefined symbols are reported; weak ones go straight to the relocator.
  const bool reports_undefined = link.unresolved_in_objects != report_ignore;
  const bool undefined_is_error = link.unresolved_in_objects != report_warning;
  for (const reloc_record& reloc : *relocs) {
    if (!reloc.howto)
      return oxl_fail(library_error::bad_value);
    const rx_resolved_symbol symbol = resolve_canonical(*reloc.symbol);
    if (symbol.status == symbol_state::undefined && reports_undefined &&
        !link.callbacks->undefined_symbol(symbol.name, relocator.site(reloc.address),
                                          undefined_is_error))
      return false;
    if (!relocator.relocate(reloc.howto->type, reloc.address, static_cast<int64_t>(reloc.addend),
                            symbol))
      return false;
  }
  return true;
}

bool rx_final_link(object_file& output, link_info_record& link) {
  rx_link_backend backend;
  // For ELF output, an operand outside its assumed range stops the link before oxl_elf_final_link
  // is called.
  if (!output.is_elf())
    return rx_final_link_to_image(output, link, backend);
  return rx_check_operand_assumptions(link) && oxl_elf_final_link(output, link, backend);
}

}  // namespace marlkit
