// The directives of the chip vendor's own assembly dialect, and the common ones that mean something
// else on RX.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/config/elf/elf_section_directives.h"
#include "assembler/config/elf/section_switcher.h"
#include "assembler/directives/core_directives.h"
#include "assembler/directives/directive_group.h"

namespace marlkit::qs {

class vendor_directives : public directive_group {
 public:
  vendor_directives(const directive_context& context, core_directives& core,
                    elf_section_directives& elf_sections, section_switcher& switcher)
      : directive_group(context), core_(core), elf_sections_(elf_sections), switcher_(switcher) {}

  pseudo_op_rows rows();

 private:
  struct section_parameters {
    uint64_t flags = SHF_ALLOC | SHF_EXECINSTR;
    unsigned alignment_power = 2;
  };

  void rx_unimp(std::string_view name);
  void rx_cons(unsigned size);
  void rx_float_cons();
  void rx_rept();
  void rx_list();
  void rx_include();
  void rx_section();

  std::vector<std::string> include_candidates(const std::string& name) const;
  std::optional<std::string_view> vendor_section_name() const;
  std::string_view read_parameter_word();
  // These give none when they have rejected the statement.
  std::optional<unsigned> read_alignment_power();
  std::optional<section_parameters> read_section_parameters();

  core_directives& core_;
  elf_section_directives& elf_sections_;
  section_switcher& switcher_;
};

}  // namespace marlkit::qs
