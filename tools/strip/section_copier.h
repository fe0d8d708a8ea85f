// Carries the sections of one input into its copy: all are set up first, and then filled.
// Each operation reports its own failure.
#pragma once

#include <optional>
#include <vector>

#include "tools/strip/settings.h"

namespace marlkit::strip {

class section_copier {
 public:
  // `symbols` are the input's, as read.
  section_copier(copy_settings& settings, object_file& input, object_file& output,
                 symbol_span symbols)
      : settings_(settings),
        input_(input),
        output_(output),
        symbols_(symbols),
        relocations_(input.sections.size()),
        first_chip_bytes_(input.sections.size()) {}

  // Makes the section's `output_section`.
  [[nodiscard]] bool setup_section(section_record& section);

  // Gives SYMBOL_KEEP to the symbols that a section's relocations use. Failure is fatal.
  void mark_symbols_used_in_relocations(section_record& section);

  [[nodiscard]] bool copy_section(section_record& section);

 private:
  std::string prefixed(std::string_view name, const section_record& section) const;
  section_record* make_output_section(section_record& section, const section_option_entry* entry);
  void set_addresses(const section_record& section, section_record& copy,
                     const section_option_entry* entry);
  uint64_t first_chip_byte(uint64_t load_address) const;
  reloc_vector* relocations_of(section_record& section);
  [[nodiscard]] bool copy_relocations(section_record& section);
  [[nodiscard]] bool copy_contents(section_record& section);
  void reverse_contents(const section_record& section);
  void thin_out_contents(uint64_t first_byte);
  [[nodiscard]] bool write_contents(section_record& copy);

  copy_settings& settings_;
  object_file& input_;
  object_file& output_;
  symbol_span symbols_;
  // By section index, each read once.
  std::vector<std::optional<reloc_vector>> relocations_;
  // By section index, with interleaving: where in the section the bytes of the chosen chip begin.
  std::vector<uint64_t> first_chip_bytes_;
  byte_vector contents_;
};

}  // namespace marlkit::strip
