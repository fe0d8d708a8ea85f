/*
 * Walks the link orders of the output sections and writes what they stand for. The first order
 * that names a section of an ELF input links that whole file: its symbols are read, then each
 * marked section is loaded, relocated in a buffer, written out, and its relocations emitted if the
 * output keeps them. Marks must therefore be set for the entire output before the first file is
 * linked. The contents and relocation buffers in the shared state are overwritten from section to
 * section, so nothing may hold on to them. The first failure ends the walk.
 */
#include "objfile/elf/link/input_linker.h"

#include <algorithm>
#include <unordered_set>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/elf/link/input_symbols.h"
#include "objfile/elf/link/kept_sections.h"
#include "objfile/elf/link/section_edit.h"
#include "objfile/link/link_orders.h"
#include "support/format.h"

namespace marlkit {
namespace {

// What to do about a relocation against a symbol of a discarded section.
struct discard_action {
  // Tell the user about the reference; the link still carries on.
  bool report = false;
  // Try to point the symbol at the matching section that was kept in place of the discarded one.
  bool use_kept_copy = false;
};

// Call frames and STABS of discarded code are removed or harmless.
discard_action _oxl_elf_default_action_discarded(const section_record& section) {
  // Tested first, so a STABS section that is also flagged DEBUGGING gets neither action.
  if (section.info_kind == section_info_kind::stabs)
    return {};
  if (section.has(DEBUGGING))
    return {.use_kept_copy = true};
  if (section.name == ".eh_frame" || section.name == ".gcc_except_table")
    return {};
  return {.report = true, .use_kept_copy = true};
}

bool is_complex(uint8_t symbol_type) {
  return symbol_type == STT_RELC || symbol_type == STT_SRELC;
}

// Links one input file and lives no longer than that. Its symbols_ member carries changes from one
// section to the next: a symbol redirected or evaluated for one relocation stays so for those that
// follow.
class input_linker {
 public:
  input_linker(elf_final_link_state& state, object_file& file)
      : state_(state), info_(state.info), file_(file), symbols_(file, state.info, state.symbols) {}

  bool link();

 private:
  bool link_section(section_record& section);
  bool set_group_signature(section_record& group);
  bool read_contents(section_record& section);
  bool relocate(section_record& section);
  bool write_contents(section_record& section);

  bool prepare_symbol(section_record& section, const elf_rela_record& reloc, discard_action action);
  bool report_missing_entry(const section_record& section, const elf_rela_record& reloc) const;
  bool evaluate_complex_symbol(size_t index, uint8_t type, uint64_t dot);

  bool emit_relocs(const section_record& section, std::span<const elf_rela_record> relocs);
  bool report_lost_addend(const section_record& section, const elf_rela_record& reloc,
                          int64_t addend) const;
  std::optional<uint32_t> output_index_of_local(elf_rela_record& reloc);

  elf_final_link_state& state_;
  link_info_record& info_;
  object_file& file_;
  input_symbols symbols_;
};

bool input_linker::link() {
  // Must come before the sections, since group signatures and relocations index straight into the
  // local symbol vectors that this fills.
  if (!symbols_.read())
    return false;
  for (section_record& section : file_.sections) {
    if (section.linker_mark && !link_section(section))
      return false;
  }
  return true;
}

bool input_linker::link_section(section_record& section) {
  if (section.has(SECTION_LINKER_CREATED))
    return true;
  if (section.has(GROUP) && info_.relocatable)  // the ELF writer lists the members
    return set_group_signature(section);
  // An empty section that has relocations still goes on, so that these are checked, handed to the
  // back end and emitted.
  if (!section.has(CONTENTS) || (section.size == 0 && !section.has(RELOC)))
    return true;
  return read_contents(section) && (!section.has(RELOC) || relocate(section)) &&
         write_contents(section);
}

// The output group's sh_info has to name its signature symbol by output index. A global has none
// yet, so it is noted for later and marked as needed; a section symbol becomes the index of its
// output section; another local symbol is written now if it was not before.
bool input_linker::set_group_signature(section_record& group) {
  const size_t index = elf_data(group).this_hdr->sh_info;
  uint32_t& signature = elf_data(*group.output_section).this_hdr->sh_info;

  if (symbols_.is_global(index)) {
    elf_link_hash_entry* entry = symbols_.entry_of(index);
    if (!entry)
      return oxl_fail(library_error::bad_value);
    entry->needed_in_output = true;
    state_.global_signatures.emplace_back(group.output_section, entry);
  } else if (symbols_.locals[index].type() == STT_SECTION) {
    const section_record* section = symbols_.local_sections[index];
    if (!section || !section->output_section)
      return oxl_fail(library_error::bad_value);
    signature = section->output_section->target_index;
  } else {
    const std::optional<uint32_t> written = symbols_.output_index_of(index);
    if (!written)
      return false;
    signature = *written;
  }
  return true;
}

bool input_linker::read_contents(section_record& section) {
  if (section.info_kind == section_info_kind::merged)  // the merger has them
    return true;
  const auto& held = elf_data(section).link.held;
  // The held bytes are moved out, not copied, which leaves the section without held contents.
  // Changes that earlier phases made to them are carried along.
  if (held && held->contents)
    state_.contents = *std::exchange(held->contents, std::nullopt);
  else if (!oxl_malloc_and_get_section(file_, section, state_.contents))
    return false;
  const bool is_edited = elf_data(section).link.sec_info != nullptr;
  // The relocations of an edited section still use offsets from before the edit, so its buffer
  // spans extent() bytes, not the size it will have in the output. The edit drops the surplus when
  // it writes.
  state_.contents.resize(is_edited ? section.extent() : section.size);
  return true;
}

bool input_linker::relocate(section_record& section) {
  const auto relocs = _oxl_elf_link_read_relocs(section, state_.relocs);
  if (!relocs)
    return false;
  const discard_action action = _oxl_elf_default_action_discarded(section);
  // This pass finishes before the back end runs, because the back end gets the local symbols and
  // their sections as they stand after it.
  for (const elf_rela_record& reloc : *relocs) {
    if (reloc.symbol_index() != 0 && !prepare_symbol(section, reloc, action))
      return false;
  }
  // Relocations are emitted after the back end is done. In a relocatable link it has by then
  // adjusted the addends of section symbols, and emit_relocs counts on that.
  return state_.backend.relocate_section({.info = info_,
                                          .section = section,
                                          .contents = state_.contents,
                                          .relocs = *relocs,
                                          .local_symbols = symbols_.locals,
                                          .local_sections = symbols_.local_sections}) &&
         (!state_.relocations || !info_.emits_relocs() || emit_relocs(section, *relocs));
}

bool input_linker::write_contents(section_record& section) {
  if (!has_bytes_in_output(section))
    return true;
  // An edited section writes itself, as its remaining pieces no longer lie where they do in the
  // buffer.
  if (section_edit* edit = elf_data(section).link.sec_info)
    return edit->write(state_.contents);
  return write_at_output_offset(section, state_.contents);
}

// Makes sure that the back end finds a usable symbol behind the relocation.
bool input_linker::prepare_symbol(section_record& section, const elf_rela_record& reloc,
                                  discard_action action) {
  const size_t index = reloc.symbol_index();
  elf_link_hash_entry* entry = nullptr;
  if (symbols_.is_global(index)) {
    entry = symbols_.entry_of(index);
    if (!entry)
      return report_missing_entry(section, reloc);
  } else if (!symbols_.local_sections[index]) {
    // A local symbol whose section index leads to no section has no address to relocate against.
    return oxl_fail(library_error::bad_value);
  }

  const uint8_t type = entry ? entry->elf_type : symbols_.locals[index].type();
  // A relocatable link leaves the expression for a later link. Otherwise it is evaluated with the
  // address of the relocated field as the current place: a section at 0x1000 and r_offset 0x14
  // give 0x1014.
  if (is_complex(type) && !info_.relocatable)
    return evaluate_complex_symbol(index, type, section.output_address() + reloc.r_offset);
  // An undefined global is left to the back end. The test has to precede the use of def_section,
  // which is taken from defined entries.
  if (entry && !entry->is_defined())
    return true;

  // A reference to the pointer itself, so the assignment below redirects the symbol for later
  // relocations too. For a global that reaches the other input files, as they share the entry.
  section_record*& home = entry ? entry->def_section : symbols_.local_sections[index];
  if (!home->is_discarded())
    return true;
  if (action.report) {
    // Reported before any redirection. Once a kept copy has been put in place the symbol no longer
    // counts as discarded, so further references to it pass quietly; without one, another such
    // reference is reported again.
    info_.callbacks->einfo(
        "%X`%s' referenced in section `%A' of %B: defined in discarded section `%A' of %B\n",
        {symbols_.name_of(index), &section, &file_, home, home->owner});
  }
  // Null when no kept section matches in symbols and extent; the symbol then stays with its
  // discarded section.
  if (section_record* kept = action.use_kept_copy ? _oxl_elf_check_kept_section(*home) : nullptr)
    home = kept;
  return true;
}

bool input_linker::report_missing_entry(const section_record& section,
                                        const elf_rela_record& reloc) const {
  oxl_report(
      "error: %B contains a reloc (0x%s) for section %A that references a non-existent global symbol",
      file_, format("%016lx", reloc.r_info), section);
  return oxl_fail(library_error::bad_value);
}

// Replaces the symbol by the value of the expression in its name, so that the back end sees an
// ordinary absolute symbol.
bool input_linker::evaluate_complex_symbol(size_t index, uint8_t type, uint64_t dot) {
  const auto arithmetic =
      type == STT_SRELC ? complex_arithmetic::signed_values : complex_arithmetic::unsigned_values;
  const auto value = eval_symbol(symbols_.name_of(index), arithmetic, dot, symbols_);
  if (!value)
    return false;

  if (symbols_.is_global(index)) {
    symbols_.entry_of(index)->define(absolute_section(), *value);
  } else {
    // Section index, value and section pointer change together, since some readers look at the
    // symbol record and others at local_sections.
    symbols_.locals[index].st_shndx = SHN_ABS;
    symbols_.locals[index].st_value = *value;
    symbols_.local_sections[index] = &absolute_section();
  }
  return true;
}

// Translates the input's relocations to output offsets and output symbols and queues them under
// the header of their kind. It works on copies, so the input's list keeps its own offsets for
// messages.
bool input_linker::emit_relocs(const section_record& section,
                               std::span<const elf_rela_record> relocs) {
  const auto headers = state_.relocations->headers_for(section);
  if (!headers)
    return false;
  const section_record& output_section = *section.output_section;
  // A relocatable output counts offsets from the start of the output section, other outputs use
  // addresses. With an output_offset of 0x20 and an output address of 0x400020, r_offset 8 becomes
  // 0x28 or 0x400028.
  const uint64_t start = info_.relocatable ? section.output_offset : section.output_address();
  uint64_t previous_offset = start;
  // The relocations of the input's second header, of the other kind, come last.
  const elf_shdr_record* second_header = elf_data(section).rel_hdr2();
  // Of 10 relocations with 4 in the second header, 0 to 5 use the first output header and 6 to 9
  // the second. The cap keeps the subtraction from wrapping if the header claims more entries than
  // were read.
  const size_t first_header_count =
      relocs.size() -
      std::min<uint64_t>(relocs.size(), second_header ? second_header->entry_count() : 0);

  for (size_t i = 0; i < relocs.size(); ++i) {
    elf_rela_record reloc = relocs[i];
    // One whose place was edited away becomes a null relocation that keeps the offsets in order.
    const std::optional<uint64_t> offset = _oxl_elf_section_offset(section, reloc.r_offset);
    // If the places at 0x10 and 0x18 remain but one between them is gone, the results are start +
    // 0x10, start + 0x10 and start + 0x18. With nothing before it, a lost place gets `start`.
    if (offset)
      previous_offset = start + *offset;
    else
      reloc = {};
    reloc.r_offset = previous_offset;

    // Read after the possible reset above, so a null relocation has index 0 and skips the symbol
    // handling.
    const size_t index = reloc.symbol_index();
    const bool is_global = index != 0 && symbols_.is_global(index);
    if (index != 0 && !is_global) {
      // May also change the addend, which is why the check for a lost addend comes after it.
      const std::optional<uint32_t> output_index = output_index_of_local(reloc);
      if (!output_index)
        return false;
      reloc.r_info = elf_reloc_info(*output_index, reloc.type());
    }
    const output_relocations::header_choice header = (*headers)[i < first_header_count ? 0 : 1];
    if (reloc.r_addend != 0 && !state_.relocations->keeps_addends(output_section, header))
      return report_lost_addend(section, relocs[i], reloc.r_addend);
    // For a global symbol r_info still has the input's index here; the entry passed along
    // identifies the symbol instead.
    state_.relocations->add(output_section, header, reloc,
                            is_global ? symbols_.entry_of(index) : nullptr);
  }
  return true;
}

// The field's own bytes are no addend to this target's relocations, so a relocation without one
// cannot follow its section to another offset.
bool input_linker::report_lost_addend(const section_record& section, const elf_rela_record& reloc,
                                      int64_t addend) const {
  oxl_report(
      "%B: section %A: a relocation without an addend cannot hold the addend 0x%s that it "
      "needs at offset 0x%s",
      file_, section, format("%lx", addend), format("%lx", reloc.r_offset));
  return oxl_fail(library_error::invalid_operation);
}

// A section symbol gives way to that of the output section, for which the addend is adjusted.
std::optional<uint32_t> input_linker::output_index_of_local(elf_rela_record& reloc) {
  const size_t index = reloc.symbol_index();
  if (symbols_.locals[index].type() != STT_SECTION) {
    // When all symbols are stripped, one that was not written already is refused here and not
    // added on demand.
    if (info_.symbol_strip == strip_all && !symbols_.is_written(index))
      return oxl_fail(library_error::invalid_operation, std::nullopt);
    return symbols_.output_index_of(index);
  }

  const section_record& section = *symbols_.local_sections[index];
  // Index 0 with the addend untouched: there is no section whose movement the relocation would
  // have to follow.
  if (section.is_absolute())
    return 0;
  if (!section.owner || !section.output_section)
    return oxl_fail(library_error::bad_value, std::nullopt);
  // With an addend of 4 and an output_offset of 0x40 the addend becomes 0x44. If the output
  // section has no index and its vma is 0x1000, it becomes 0x1044 against symbol 0.
  if (!info_.relocatable)  // in a relocatable link the back end has done this
    reloc.r_addend += static_cast<int64_t>(section.output_offset);

  const section_record& output_section = *section.output_section;
  if (output_section.target_index == 0)  // not in the file: the address itself must do
    reloc.r_addend += static_cast<int64_t>(output_section.vma);
  return output_section.target_index;
}

// Takes the sections that have their `linker_mark` set.
bool elf_link_input_oxl(elf_final_link_state& state, object_file& file) {
  return input_linker(state, file).link();
}

// Sections that no link order names stay unmarked here, and input_linker::link passes over
// unmarked ones.
void mark_linked_sections(const object_file& output) {
  for (const section_record& section : output.sections) {
    for (const link_order& order : section.link_orders) {
      if (section_record* input = order.input_section())
        input->linker_mark = true;
    }
  }
}

}  // namespace

bool carry_out_link_orders(elf_final_link_state& state) {
  std::unordered_set<const object_file*> linked_files;
  const auto carry_out = [&](section_record& section, const link_order& order) {
    const section_record* input = order.input_section();
    // The insertion fails for a file that was met before. Its marked sections are already done, so
    // this order counts as carried out.
    if (input && has_elf_data(*input))
      return !linked_files.insert(input->owner).second || elf_link_input_oxl(state, *input->owner);
    if (order.reloc()) {
      return state.relocations ? state.relocations->add_link_order(section, order)
                               : oxl_fail(library_error::invalid_operation);
    }
    // Orders of a NEVER_LOAD section succeed without writing a byte.
    return section.has(NEVER_LOAD) || _oxl_default_link_order(state.info, section, order);
  };

  object_file& output = *state.info.output_file;
  // Has to cover all output sections before the loop starts, because a file is linked once, with
  // the marks it has at that moment.
  mark_linked_sections(output);
  for (section_record& section : output.sections) {
    for (const link_order& order : section.link_orders) {
      if (!carry_out(section, order))
        return false;
    }
  }
  return true;
}

}  // namespace marlkit
