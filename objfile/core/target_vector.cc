#include "objfile/core/target_vector.h"

#include "objfile/core/object_file.h"

namespace marlkit {
namespace {

template <class Result = bool>
Result refuse(Result failure = false) {
  return oxl_fail(library_error::invalid_operation, failure);
}

}  // namespace

std::optional<bool> target_vector::sign_extend_vma() const {
  return oxl_fail(library_error::wrong_format, std::nullopt);
}

bool target_vector::recognise_object(object_file&) const {
  return oxl_fail(library_error::wrong_format);
}
bool target_vector::recognise_archive(object_file&) const {
  return oxl_fail(library_error::wrong_format);
}
bool target_vector::recognise_core(object_file&) const {
  return oxl_fail(library_error::wrong_format);
}

bool target_vector::make_object(object_file&) const {
  return refuse();
}
bool target_vector::make_archive(object_file&) const {
  return refuse();
}
bool target_vector::make_core(object_file&) const {
  return refuse();
}
bool target_vector::write_object(object_file&) const {
  return refuse();
}
bool target_vector::write_archive(object_file&) const {
  return refuse();
}
bool target_vector::write_core(object_file&) const {
  return refuse();
}

bool target_vector::set_arch_mach(object_file& file, architecture arch, uint64_t mach) const {
  return oxl_default_set_arch_mach(file, arch, mach);
}

bool target_vector::new_section_hook(object_file&, section_record&) const {
  return true;
}

bool target_vector::get_section_contents(object_file& file, section_record& section,
                                         mutable_byte_span buffer, uint64_t offset) const {
  if (buffer.empty())
    return true;
  if (!range_within(offset, buffer.size(), section.extent()))
    return refuse();
  return oxl_read_at(file, section.filepos + offset, buffer);
}

bool target_vector::set_section_contents(object_file& file, section_record& section, byte_span data,
                                         uint64_t offset) const {
  return data.empty() || oxl_write_at(file, section.filepos + offset, data);
}

std::optional<std::string_view> target_vector::group_name(const section_record&) const {
  return std::nullopt;
}
bool target_vector::is_group_section(const section_record&) const {
  return false;
}

bool target_vector::copy_private_oxl_data(object_file&, object_file&) const {
  return true;
}
bool target_vector::merge_private_oxl_data(object_file&, object_file&) const {
  return true;
}
bool target_vector::copy_private_header_data(object_file&, object_file&) const {
  return true;
}
bool target_vector::init_private_section_data(section_record&, section_record&,
                                              const link_info_record*) const {
  return true;
}
bool target_vector::copy_private_section_data(section_record&, section_record&) const {
  return true;
}
bool target_vector::copy_private_symbol_data(object_file&, symbol_record&, object_file&,
                                             symbol_record&) const {
  return true;
}
bool target_vector::set_private_flags(object_file&, uint32_t) const {
  return true;
}
bool target_vector::print_private_oxl_data(object_file&, std::string&) const {
  return true;
}

std::optional<std::string_view> target_vector::core_file_failing_command(object_file&) const {
  return refuse(std::nullopt);
}
int target_vector::core_file_failing_signal(object_file&) const {
  return refuse(0);
}
bool target_vector::core_file_matches_executable_p(object_file&, object_file&) const {
  return refuse();
}

std::optional<symbol_vector> target_vector::canonicalize_symtab(object_file&) const {
  return refuse(std::nullopt);
}
std::optional<symbol_vector> target_vector::canonicalize_dynamic_symtab(object_file&) const {
  return refuse(std::nullopt);
}
std::optional<symbol_vector> target_vector::get_synthetic_symtab(object_file&, symbol_span,
                                                                 symbol_span) const {
  return refuse(std::nullopt);
}

symbol_record& target_vector::make_empty_symbol(object_file& file) const {
  return *file.arena.make<symbol_record>(symbol_record{.owner = &file});
}

void target_vector::print_symbol(object_file&, std::string&, const symbol_record&,
                                 symbol_print_style) const {}

symbol_info_record target_vector::get_symbol_info(const symbol_record& symbol) const {
  return oxl_symbol_info(symbol);
}

// Where C names get an underscore, no C name can begin with "L".
bool target_vector::is_local_label_name(std::string_view symbol_name) const {
  return symbol_name.starts_with(symbol_leading_char == '_' ? 'L' : '.');
}

bool target_vector::is_target_special_symbol(const symbol_record&) const {
  return false;
}

std::optional<source_line> target_vector::find_nearest_line(object_file&, section_record&,
                                                            symbol_span, uint64_t) const {
  return refuse(std::nullopt);
}
std::optional<source_line> target_vector::find_line(object_file&, symbol_span,
                                                    symbol_record&) const {
  return std::nullopt;
}
std::optional<source_line> target_vector::find_inliner_info(object_file&) const {
  return refuse(std::nullopt);
}

std::optional<reloc_vector> target_vector::canonicalize_reloc(object_file&, section_record&,
                                                              symbol_span) const {
  return reloc_vector();
}
std::optional<reloc_vector> target_vector::canonicalize_dynamic_reloc(object_file&,
                                                                      symbol_span) const {
  return refuse(std::nullopt);
}
const reloc_kind* target_vector::reloc_type_lookup(const object_file&, reloc_code) const {
  return refuse(nullptr);
}
const reloc_kind* target_vector::reloc_name_lookup(std::string_view) const {
  return refuse(nullptr);
}

uint64_t target_vector::sizeof_headers(object_file&, link_info_record&) const {
  return 0;
}
link_hash_table* target_vector::link_hash_table_create(object_file&) const {
  return refuse(nullptr);
}
bool target_vector::link_add_symbols(object_file&, link_info_record&) const {
  return refuse();
}
void target_vector::link_just_syms(section_record&, link_info_record&) const {}
void target_vector::copy_link_hash_symbol_type(link_hash_entry&, const link_hash_entry&) const {}
void target_vector::section_already_linked(section_record&, link_info_record&) const {}
bool target_vector::discard_group(section_record&) const {
  return refuse();
}
bool target_vector::define_common_symbol(object_file&, link_info_record&, link_hash_entry&) const {
  return refuse();
}
bool target_vector::gc_sections(object_file&, link_info_record&) const {
  return refuse();
}
bool target_vector::merge_sections(object_file&, link_info_record&) const {
  return refuse();
}
std::optional<bool> target_vector::relax_section(section_record&, link_info_record&) const {
  return refuse(std::nullopt);
}
bool target_vector::link_split_section(section_record&) const {
  return false;
}
bool target_vector::get_relocated_section_contents(link_info_record&, section_record&,
                                                   mutable_byte_span, symbol_span) const {
  return refuse();
}
bool target_vector::final_link(object_file&, link_info_record&) const {
  return refuse();
}

std::string_view oxl_format_string(object_format format) {
  switch (format) {
    case object_format::unknown: return "unknown";
    case object_format::object: return "object";
    case object_format::archive: return "archive";
    case object_format::core: return "core";
  }
  return "invalid";
}

}  // namespace marlkit
