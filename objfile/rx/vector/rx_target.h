// The RX back end and its two target vectors. The registry owns one `rx_targets`, whose vectors
// share its hooks; a link's options may change how those treat mismatched header flags.
#pragma once

#include "objfile/elf/vector/elf_target.h"
#include "objfile/rx/header_flags.h"

namespace marlkit {

// Holds what does not depend on byte order, which is why a little-endian and a big-endian vector
// can use one object.
class rx_target_hooks : public elf_target_hooks {
 public:
  rx_target_hooks();

  const reloc_kind* rela_to_howto(const elf_rela_record& reloc) const override;
  // True for numbers below rx_reloc_type_count, including those in the gaps between types.
  bool knows_reloc_type(uint32_t type) const override;
  bool accept_object(object_file& file) const override;
  void restore_program_headers(std::span<elf_phdr_record> segments,
                               std::span<const elf_shdr_record> sections) const override;
  void modify_program_headers(std::span<elf_phdr_record> segments) const override;

  // Read on each merge of an input's flags into the output, so a change applies from the next
  // merge on, for every vector that shares these hooks.
  flag_mismatch on_flag_mismatch = flag_mismatch::refuse;
};

// Keeps only a reference to the hooks and a pointer to the vector of the other byte order, so both
// must outlive it.
class rx_target : public elf_target {
 public:
  rx_target(std::string_view target, byte_order order, rx_target_hooks& back_end,
            const target_vector* other_order);

  bool get_section_contents(object_file& file, section_record& section, mutable_byte_span buffer,
                            uint64_t offset) const override;
  bool set_section_contents(object_file& file, section_record& section, byte_span data,
                            uint64_t offset) const override;

  bool merge_private_oxl_data(object_file& input, object_file& output) const override;
  bool set_private_flags(object_file& file, uint32_t flags) const override;
  bool print_private_oxl_data(object_file& file, std::string& out) const override;

  const reloc_kind* reloc_type_lookup(const object_file& file, reloc_code code) const override;
  const reloc_kind* reloc_name_lookup(std::string_view kind_name) const override;

  link_hash_table* link_hash_table_create(object_file& output) const override;
  bool link_add_symbols(object_file& input, link_info_record& link) const override;
  void copy_link_hash_symbol_type(link_hash_entry& to, const link_hash_entry& from) const override;
  std::optional<bool> relax_section(section_record& section, link_info_record& link) const override;
  bool get_relocated_section_contents(link_info_record& link, section_record& section,
                                      mutable_byte_span buffer, symbol_span symbols) const override;
  bool final_link(object_file& output, link_info_record& link) const override;
};

// The vectors refer to their sibling members, so a copied or moved object would still point into
// the old one. It has to stay where it was built.
struct rx_targets {
  rx_target_hooks hooks;
  // Members are built in the order of declaration, so the hooks exist by now. The big vector does
  // not yet: its address may be taken here, but not used until the whole struct is built.
  rx_target little{"elf32-rx-le", byte_order::little, hooks, &big};
  rx_target big{"elf32-rx-be", byte_order::big, hooks, &little};
};

// Sets the default of the registered RX targets: whether a link accepts inputs whose flags differ.
void oxl_elf32_rx_set_target_flags(bool no_warn_mismatch);

}  // namespace marlkit
