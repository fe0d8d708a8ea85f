// What one ELF back end does differently from another. The defaults are those of the generic back
// end. What a back end adds to a link is declared in link/.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "objfile/core/architecture.h"
#include "objfile/core/section.h"
#include "objfile/elf/records.h"
#include "objfile/elf/special_sections.h"

namespace marlkit {

// The facts about a back end.
struct elf_target_traits {
  architecture arch = architecture::unknown;
  uint16_t machine = EM_NONE;
  std::array<uint16_t, 2> alt_machines{};  // 0 for none
  uint8_t osabi = ELFOSABI_NONE;

  uint64_t max_page_size = 1;
  uint64_t min_page_size = 1;
  uint64_t common_page_size = 1;

  uint32_t dynamic_section_flags =
      ALLOC | LOAD | CONTENTS | CONTENTS_IN_MEMORY | SECTION_LINKER_CREATED;
  std::span<const elf_special_section> special_sections{};
  uint64_t got_header_size = 0;
  unsigned plt_alignment = 2;

  // Empty where the back end has none of its own.
  std::string_view plt_reloc_section_name{};
  std::string_view attribute_vendor_name{};
  std::string_view attribute_section_name{};
  uint32_t attribute_section_type = SHT_GNU_ATTRIBUTES;

  bool collect_constructors = false;
  bool type_change_ok = false;
  bool may_use_rel = false;
  bool may_use_rela = true;
  bool default_use_rela = true;
  bool rela_plts_and_copies = true;
  bool rela_normal = false;
  bool sign_extend_vma = false;
  bool want_got_plt = false;
  bool plt_readonly = false;
  bool want_plt_sym = false;
  bool plt_not_loaded = false;
  bool can_gc_sections = false;
  bool can_refcount = false;
  bool want_got_sym = true;
  bool want_dynbss = true;
  bool zero_p_paddr = false;
  bool default_execstack = true;

  bool serves_machine(uint16_t e_machine) const {
    return e_machine == machine ||
           (e_machine != EM_NONE && (e_machine == alt_machines[0] || e_machine == alt_machines[1]));
  }
};

class elf_target_hooks : public elf_target_traits {
 public:
  explicit elf_target_hooks(const elf_target_traits& traits = {}) : elf_target_traits(traits) {}
  virtual ~elf_target_hooks() = default;

  // The kind of a relocation read from a REL or RELA section; never null.
  virtual const reloc_kind* rela_to_howto(const elf_rela_record& reloc) const;
  // Whether a type read from a file is one of the back end's. The reader reports one that is not;
  // rela_to_howto gives it a kind all the same.
  virtual bool knows_reloc_type(uint32_t) const { return true; }

  // The back end's own look at a file whose headers have been read. False refuses the file.
  virtual bool accept_object(object_file&) const { return true; }

  // Undoes `modify_program_headers` on a copy of an input's program headers, so that they can be
  // matched with its sections.
  virtual void restore_program_headers(std::span<elf_phdr_record>,
                                       std::span<const elf_shdr_record>) const {}

  // The last change to an output's program headers before they are written.
  virtual void modify_program_headers(std::span<elf_phdr_record>) const {}

  // Where the PLT entry for a relocation of the PLT relocation section lies, if it has one.
  virtual bool has_plt_symbols() const { return false; }
  virtual std::optional<uint64_t> plt_symbol_value(size_t /*index*/, const section_record& /*plt*/,
                                                   const reloc_record&) const {
    return std::nullopt;
  }

  // The kind bits of a processor attribute.
  virtual unsigned attribute_arg_type(uint32_t /*tag*/) const { return 0; }

  virtual bool is_function_type(unsigned type) const {
    return type == STT_FUNC || type == STT_GNU_IFUNC;
  }
};

// The special function of ordinary ELF relocation kinds. For relocatable output it only moves a
// relocation against a named symbol; all else is left to the generic engine.
reloc_result oxl_elf_generic_reloc(reloc_record& reloc, reloc_site& site);

}  // namespace marlkit
