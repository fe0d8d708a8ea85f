#include "objfile/elf/vector/elf_target.h"

#include "objfile/archive/archive.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/garbage_collection.h"
#include "objfile/elf/link/kept_sections.h"
#include "objfile/elf/read/printing.h"
#include "objfile/elf/read/recognition.h"
#include "objfile/elf/read/relocations.h"
#include "objfile/elf/read/source_lines.h"
#include "objfile/elf/read/symbols.h"
#include "objfile/elf/write/private_data.h"
#include "objfile/elf/write/segment_map.h"
#include "objfile/elf/write/writer.h"
#include "support/paths.h"

namespace marlkit {
namespace {

constexpr object_flags elf_file_flags = HAS_RELOC | EXEC_P | HAS_LINENO | HAS_DEBUG | HAS_SYMS |
                                        HAS_LOCALS | DYNAMIC | WP_TEXT | D_PAGED;
constexpr section_flags elf_section_flags = ALLOC | LOAD | RELOC | READONLY | CODE | DATA |
                                            CONTENTS | DEBUGGING | EXCLUDE | SORT_ENTRIES |
                                            SMALL_DATA | MERGE | STRINGS | GROUP;

}  // namespace

elf_target::elf_target(const identity& id, elf_target_hooks& back_end,
                       const target_vector* other_order)
    : elf_target_base({.name = id.name,
                       .flavour = object_flavour::elf,
                       .data_order = id.order,
                       .header_order = id.order,
                       .allowed_file_flags = elf_file_flags,
                       .allowed_section_flags = elf_section_flags,
                       .symbol_leading_char = id.symbol_leading_char,
                       .archive_pad_char = '/',
                       .archive_name_length = 15},
                      back_end),
      other_order_(other_order) {}

std::optional<int> elf_target::arch_size() const {
  return elf_class_ops::arch_size;
}

bool elf_target::recognise_object(object_file& file) const {
  return oxl_elf32_object_p(file);
}

bool elf_target::recognise_archive(object_file& file) const {
  return oxl_generic_archive_p(file);
}

bool elf_target::recognise_core(object_file& file) const {
  return oxl_elf32_core_file_p(file);
}

bool elf_target::make_object(object_file& file) const {
  oxl_elf_allocate_object(file);
  return true;
}

bool elf_target::write_object(object_file& file) const {
  return _oxl_elf_write_object_contents(file);
}

bool elf_target::set_arch_mach(object_file& file, architecture arch, uint64_t mach) const {
  const bool is_foreign =
      arch != hooks.arch && arch != architecture::unknown && hooks.arch != architecture::unknown;
  return !is_foreign && oxl_default_set_arch_mach(file, arch, mach);
}

bool elf_target::new_section_hook(object_file& file, section_record& section) const {
  if (!section.format_data)
    section.format_data = oxl_elf_new_section_record(file);
  section.uses_rela = hooks.default_use_rela;
  // A section that is being read, or that was given flags, gets its type from those. One made from
  // a header of the file's own table points at that header, which must stay as read even in a file
  // opened for update.
  const bool has_read_header = has_elf_data(file) && elf_data(file).input.header_of_next_section;
  const bool goes_by_name =
      !has_read_header && ((section.flags == 0 && file.direction != io_direction::read) ||
                           section.has(SECTION_LINKER_CREATED));
  if (const auto* special = goes_by_name ? _oxl_elf_get_sec_type_attr(file, section) : nullptr) {
    elf_data(section).this_hdr->sh_type = special->type;
    elf_data(section).this_hdr->sh_flags = special->flags;
  }
  return elf_target_base::new_section_hook(file, section);
}

bool elf_target::set_section_contents(object_file& file, section_record& section, byte_span data,
                                      uint64_t offset) const {
  return _oxl_elf_set_section_contents(file, section, data, offset);
}

std::optional<std::string_view> elf_target::group_name(const section_record& section) const {
  return has_elf_data(section) && !section.has(GROUP) ? elf_data(section).group_name()
                                                      : std::nullopt;
}

bool elf_target::is_group_section(const section_record& section) const {
  return has_elf_data(section) && elf_data(section).sec_group();
}

bool elf_target::copy_private_oxl_data(object_file& input, object_file& output) const {
  _oxl_elf_copy_private_oxl_data(input, output);
  return true;
}

bool elf_target::copy_private_header_data(object_file& input, object_file& output) const {
  _oxl_elf_copy_private_header_data(input, output);
  return true;
}

bool elf_target::init_private_section_data(section_record& input, section_record& output,
                                           const link_info_record* link) const {
  _oxl_elf_init_private_section_data(input, output, link);
  return true;
}

bool elf_target::copy_private_section_data(section_record& input, section_record& output) const {
  _oxl_elf_copy_private_section_data(input, output);
  return true;
}

bool elf_target::copy_private_symbol_data(object_file&, symbol_record& input_symbol, object_file&,
                                          symbol_record& output_symbol) const {
  _oxl_elf_copy_private_symbol_data(input_symbol, output_symbol);
  return true;
}

bool elf_target::print_private_oxl_data(object_file& file, std::string& out) const {
  return _oxl_elf_print_private_oxl_data(file, out);
}

std::optional<std::string_view> elf_target::core_file_failing_command(object_file& core) const {
  return elf_data(core).core.command;
}

int elf_target::core_file_failing_signal(object_file& core) const {
  return elf_data(core).core.signal;
}

bool elf_target::core_file_matches_executable_p(object_file& core, object_file& executable) const {
  if (core.target != executable.target)
    return oxl_fail(library_error::system_call);
  const std::optional<std::string_view>& program = elf_data(core).core.program;
  return !program || *program == lbasename(executable.file_name);
}

std::optional<symbol_vector> elf_target::canonicalize_symtab(object_file& file) const {
  auto symbols = oxl_elf32_slurp_symbol_table(file, symbol_table_kind::ordinary);
  if (symbols)
    file.symbol_count = symbols->size();
  return symbols;
}

std::optional<symbol_vector> elf_target::canonicalize_dynamic_symtab(object_file& file) const {
  if (elf_data(file).dynsymtab_section == 0)
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  auto symbols = oxl_elf32_slurp_symbol_table(file, symbol_table_kind::dynamic);
  if (symbols)
    file.dynamic_symbol_count = symbols->size();
  return symbols;
}

std::optional<symbol_vector> elf_target::get_synthetic_symtab(object_file& file, symbol_span,
                                                              symbol_span dynamic_symbols) const {
  return _oxl_elf_get_synthetic_symtab(file, dynamic_symbols);
}

symbol_record& elf_target::make_empty_symbol(object_file& file) const {
  elf_symbol_record& symbol = *file.arena.make<elf_symbol_record>();
  symbol.owner = &file;
  return symbol;
}

void elf_target::print_symbol(object_file& file, std::string& out, const symbol_record& symbol,
                              symbol_print_style style) const {
  oxl_elf_print_symbol(file, out, symbol, style);
}

symbol_info_record elf_target::get_symbol_info(const symbol_record& symbol) const {
  return oxl_symbol_info(symbol);
}

bool elf_target::is_local_label_name(std::string_view symbol_name) const {
  return symbol_name.starts_with(".L") || symbol_name.starts_with("..") ||
         symbol_name.starts_with("_.L_");
}

std::optional<source_line> elf_target::find_nearest_line(object_file& file, section_record& section,
                                                         symbol_span symbols,
                                                         uint64_t offset) const {
  return _oxl_elf_find_nearest_line(file, section, symbols, offset);
}

std::optional<source_line> elf_target::find_line(object_file& file, symbol_span symbols,
                                                 symbol_record& symbol) const {
  return _oxl_elf_find_line(file, symbols, symbol);
}

std::optional<source_line> elf_target::find_inliner_info(object_file& file) const {
  return _oxl_elf_find_inliner_info(file);
}

std::optional<reloc_vector> elf_target::canonicalize_reloc(object_file& file,
                                                           section_record& section,
                                                           symbol_span symbols) const {
  return _oxl_elf_canonicalize_reloc(file, section, symbols);
}

std::optional<reloc_vector> elf_target::canonicalize_dynamic_reloc(
    object_file& file, symbol_span dynamic_symbols) const {
  return _oxl_elf_canonicalize_dynamic_reloc(file, dynamic_symbols);
}

uint64_t elf_target::sizeof_headers(object_file& output, link_info_record& link) const {
  return _oxl_elf_sizeof_headers(output, link);
}

void elf_target::section_already_linked(section_record& section, link_info_record& link) const {
  _oxl_elf_section_already_linked(section, link);
}

bool elf_target::gc_sections(object_file& output, link_info_record& link) const {
  return oxl_elf_gc_sections(output, link);
}

bool elf_target::merge_sections(object_file&, link_info_record& link) const {
  elf_link_hash_table* table = elf_hash_table(link);
  return !table || table->merge_info.merge_sections(link);
}

}  // namespace marlkit
