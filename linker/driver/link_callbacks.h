// The linker's answers to what the library reports during a link. Every answer is "go on": an
// error fails the link through its message.
#pragma once

#include <string>

#include "linker/diagnostics.h"
#include "linker/input/input_loader.h"
#include "linker/layout/constructor_sets.h"
#include "linker/options.h"
#include "linker/output/cross_references.h"
#include "linker/script/link_script.h"
#include "objfile/link/link_callbacks.h"
#include "support/string_map.h"

namespace marlkit::vk {

class link_callbacks : public link_callback_table {
 public:
  link_callbacks(const link_script& script, input_loader& loader, constructor_sets& sets,
                 cref_table& references, linker_options& options, diagnostics& messages);

  bool add_archive_element(object_file& member, std::string_view symbol) override;
  bool multiple_definition(std::string_view name, const link_site& first,
                           const link_site& second) override;
  bool multiple_common(std::string_view name, const common_rival& first,
                       const common_rival& second) override;
  bool add_to_set(link_hash_entry& set, reloc_code code, const link_site& element) override;
  bool constructor_callback(bool is_constructor, std::string_view name,
                            const link_site& site) override;
  bool warning_callback(std::string_view text, std::string_view symbol,
                        const link_site& site) override;
  bool undefined_symbol(std::string_view name, const link_site& site, bool is_error) override;
  bool reloc_overflow(link_hash_entry* entry, std::string_view name, std::string_view reloc_name,
                      int64_t addend, const link_site& site) override;
  bool reloc_dangerous(std::string_view message, const link_site& site) override;
  bool unattached_reloc(std::string_view name, const link_site& site) override;
  bool notice(std::string_view name, const link_site& site) override;
  void notices_coming(std::span<const std::string_view> names) override;
  bool override_segment_assignment(object_file& output, section_record& current,
                                   section_record& previous, bool new_segment) override;
  void einfo(const char* message, std::initializer_list<link_message_arg> arguments) override;

 private:
  void map_archive_element(const object_file& member, std::string_view symbol);
  bool wants_set_element(std::string_view name);
  link_site find_use(object_file& file, std::string_view symbol);
  void report_overflow_target(link_hash_entry* entry, std::string_view name,
                              std::string_view reloc_name);

  const link_script& script_;
  input_loader& loader_;
  constructor_sets& sets_;
  cref_table& references_;
  linker_options& options_;
  diagnostics& messages_;

  bool map_heading_printed_ = false;
  string_set undefined_reported_;
  std::optional<std::string> last_undefined_;
  unsigned undefined_repeats_ = 0;
  unsigned overflows_seen_ = 0;
};

}  // namespace marlkit::vk
