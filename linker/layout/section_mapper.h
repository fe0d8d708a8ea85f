// Gives every input section to an output section: first as the statements say, then the orphans.
#pragma once

#include <string_view>

#include "linker/layout/output_sections.h"
#include "linker/layout/section_matcher.h"
#include "linker/script/link_context.h"

namespace marlkit::vk {

// The emulation's say in where a section goes that no statement mentions.
class orphan_hooks {
 public:
  virtual ~orphan_hooks() = default;

  // Null leaves the section to a statement of its own name.
  virtual output_section_statement* place_orphan(section_record&, std::string_view,
                                                 section_constraint) {
    return nullptr;
  }
};

class section_mapper {
 public:
  section_mapper(const link_context& link, section_matcher& matcher, output_sections& sections)
      : link_(link), matcher_(matcher), sections_(sections) {}

  // Shields what KEEP selects from garbage collection.
  void mark_kept_sections();

  void map_input_to_output_sections();
  void place_orphans(orphan_hooks& hooks);

 private:
  void map_list(const script_statement_list& list, output_section_statement* current);
  void map_output_section(output_section_statement& statement);
  bool all_input_readonly(const output_section_statement& statement);
  void map_wild(wild_statement& wild, output_section_statement& current);
  void map_data(const data_statement& data, output_section_statement& current);
  void map_address(const address_statement& address);

  void place_orphan(section_record& section, orphan_hooks& hooks);
  void place_common(section_record& section);

  link_context link_;
  section_matcher& matcher_;
  output_sections& sections_;
  output_section_statement* default_common_section_ = nullptr;
};

}  // namespace marlkit::vk
