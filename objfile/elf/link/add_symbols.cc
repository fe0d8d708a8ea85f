/*
 * Routes an ELF input into the link by its format: an archive goes to the member search, an object
 * has its symbols added directly. For an object the steps run in a fixed order, from refusing
 * shared objects through warning symbols and globals to stabs sections, and the first failure ends
 * the work. The generic entry point puts a check for relocations in front of the same path.
 */
#include "objfile/elf/link/add_symbols.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/archive_search.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/global_symbol_adder.h"
#include "objfile/link/symbol_resolution.h"
#include "support/byte_reader.h"

namespace marlkit {
namespace {

// No back end can create the sections that using a shared object takes.
bool refuse_shared_object(const object_file& file, const link_info_record& info) {
  // Tells two refusals apart by error code: a relocatable link, or an ELF link whose output has
  // the file's own target, gives invalid_operation, and anything else gives wrong_format.
  const bool suits_output = elf_hash_table(info) && file.target == info.output_file->target;
  return oxl_fail(info.relocatable || suits_output ? library_error::invalid_operation
                                                   : library_error::wrong_format);
}

void warn_of_alternate_machine(object_file& file, link_info_record& info) {
  const elf_target_hooks& hooks = elf_hooks(file);
  const uint16_t machine = elf_data(file).file_header.e_machine;
  // With a main machine of 3 and an alternate of 6, a file marked 6 draws the warning and one
  // marked 3 does not. A machine that the back end does not serve passes silently here.
  if (machine != hooks.machine && hooks.serves_machine(machine)) {
    info.callbacks->einfo("%P: alternate ELF machine code found (%d) in %B, expecting %d\n",
                          {int64_t{machine}, &file, int64_t{hooks.machine}});
  }
}

// A section ".gnu.warning.NAME" holds a text to show when the symbol NAME is used.
bool add_warning_symbols(object_file& file, link_info_record& info) {
  constexpr std::string_view prefix = ".gnu.warning.";
  for (section_record& section : file.sections) {
    if (!section.name.starts_with(prefix))
      continue;
    // A section without contents counts as an empty text, so only a failed read leaves the
    // optional unset and stops the link.
    const std::optional<byte_vector> text =
        section.flags & CONTENTS ? oxl_malloc_and_get_section(*section.owner, section)
                                 : byte_vector();
    if (!text ||
        !_oxl_generic_link_add_one_symbol(info, {.file = &file,
                                                 .name = section.name.substr(prefix.size()),
                                                 .flags = SYMBOL_WARNING,
                                                 .section = &section,
                                                 .string = string_at(*text, 0)}))
      return false;
    // The text has been handed over by now, so a final link empties and excludes the section. This
    // must come after the read above, which needs the section as it was. Relocatable output keeps
    // the section unchanged.
    if (!info.relocatable) {
      section.size = 0;
      section.flags |= EXCLUDE;
    }
  }
  return true;
}

// The hash table is tested first because the merged stabs are kept in it; a link with another kind
// of table skips the merging, as does one that strips debugging symbols.
bool merges_stabs(const link_info_record& info) {
  return elf_hash_table(info) && !info.traditional_format && info.symbol_strip != strip_all &&
         info.symbol_strip != strip_debugger;
}

bool add_object_symbols(object_file& file, link_info_record& info) {
  if (file.has(DYNAMIC))
    return refuse_shared_object(file, info);
  if (info.warn_alternate_em)
    warn_of_alternate_machine(file, info);
  if (info.executable && !add_warning_symbols(file, info))
    return false;
  if (!elf_link_add_global_symbols(file, info))
    return false;
  // Without merging this is plain success; otherwise the result is that of take_sections.
  return !merges_stabs(info) || elf_hash_table(info)->stab_info.take_sections(file);
}

}  // namespace

bool oxl_elf_link_add_symbols(object_file& file, link_info_record& info) {
  if (file.format == object_format::object)
    return add_object_symbols(file, info);
  if (file.format == object_format::archive)
    return elf_link_add_archive_symbols(file, info);
  return oxl_fail(library_error::wrong_format);
}

bool elf32_generic_link_add_symbols(object_file& file, link_info_record& info) {
  bool has_relocations = false;
  // The loop does not stop at the first hit, so a file with two such sections gets two reports.
  // None of its symbols has entered the link by then, since adding them waits for the whole check.
  for (const section_record& section : file.sections) {
    if (section.has(RELOC)) {
      oxl_report("%B: Relocations in generic ELF (EM: %d)", file,
                 elf_data(file).file_header.e_machine);
      oxl_set_error(library_error::wrong_format);
      has_relocations = true;
    }
  }
  return !has_relocations && oxl_elf_link_add_symbols(file, info);
}

}  // namespace marlkit
