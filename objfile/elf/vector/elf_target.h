// The operations that all ELF target vectors share. Each only hands on to read/, write/ or link/.
#pragma once

#include "objfile/elf/target_base.h"

namespace marlkit {

class elf_target : public elf_target_base {
 public:
  struct identity {
    std::string_view name;
    byte_order order;
    char symbol_leading_char = '\0';
  };

  // `other_order` is the vector of the same back end in the other byte order.
  elf_target(const identity& id, elf_target_hooks& back_end, const target_vector* other_order);

  const target_vector* alternative_target() const override { return other_order_; }
  std::optional<int> arch_size() const override;
  std::optional<bool> sign_extend_vma() const override { return hooks.sign_extend_vma; }
  bool writes_archives() const override { return true; }
  bool writes_archive_members() const override { return true; }

  bool recognise_object(object_file& file) const override;
  bool recognise_archive(object_file& file) const override;
  bool recognise_core(object_file& file) const override;
  bool make_object(object_file& file) const override;
  bool make_core(object_file& file) const override { return make_object(file); }
  bool write_object(object_file& file) const override;
  bool write_core(object_file& file) const override { return write_object(file); }
  bool set_arch_mach(object_file& file, architecture arch, uint64_t mach) const override;

  bool new_section_hook(object_file& file, section_record& section) const override;
  bool set_section_contents(object_file& file, section_record& section, byte_span data,
                            uint64_t offset) const override;
  std::optional<std::string_view> group_name(const section_record& section) const override;
  bool is_group_section(const section_record& section) const override;

  bool copy_private_oxl_data(object_file& input, object_file& output) const override;
  bool copy_private_header_data(object_file& input, object_file& output) const override;
  bool init_private_section_data(section_record& input, section_record& output,
                                 const link_info_record* link) const override;
  bool copy_private_section_data(section_record& input, section_record& output) const override;
  bool copy_private_symbol_data(object_file& input, symbol_record& input_symbol,
                                object_file& output, symbol_record& output_symbol) const override;
  bool print_private_oxl_data(object_file& file, std::string& out) const override;

  std::optional<std::string_view> core_file_failing_command(object_file& core) const override;
  int core_file_failing_signal(object_file& core) const override;
  bool core_file_matches_executable_p(object_file& core, object_file& executable) const override;

  std::optional<symbol_vector> canonicalize_symtab(object_file& file) const override;
  std::optional<symbol_vector> canonicalize_dynamic_symtab(object_file& file) const override;
  std::optional<symbol_vector> get_synthetic_symtab(object_file& file, symbol_span symbols,
                                                    symbol_span dynamic_symbols) const override;
  symbol_record& make_empty_symbol(object_file& file) const override;
  void print_symbol(object_file& file, std::string& out, const symbol_record& symbol,
                    symbol_print_style style) const override;
  symbol_info_record get_symbol_info(const symbol_record& symbol) const override;
  bool is_local_label_name(std::string_view symbol_name) const override;

  std::optional<source_line> find_nearest_line(object_file& file, section_record& section,
                                               symbol_span symbols, uint64_t offset) const override;
  std::optional<source_line> find_line(object_file& file, symbol_span symbols,
                                       symbol_record& symbol) const override;
  std::optional<source_line> find_inliner_info(object_file& file) const override;

  std::optional<reloc_vector> canonicalize_reloc(object_file& file, section_record& section,
                                                 symbol_span symbols) const override;
  std::optional<reloc_vector> canonicalize_dynamic_reloc(
      object_file& file, symbol_span dynamic_symbols) const override;

  uint64_t sizeof_headers(object_file& output, link_info_record& link) const override;
  void section_already_linked(section_record& section, link_info_record& link) const override;
  bool gc_sections(object_file& output, link_info_record& link) const override;
  bool merge_sections(object_file& output, link_info_record& link) const override;

 private:
  const target_vector* other_order_;
};

}  // namespace marlkit
