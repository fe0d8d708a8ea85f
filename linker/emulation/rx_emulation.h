// The emulation for RX processors with ELF files. No shared object can join an RX link, so there
// are never dynamic sections to size or needed libraries to search for.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "linker/emulation/emulation.h"
#include "linker/emulation/orphan_placement.h"

namespace marlkit::vk {

// Each private helper serves one hook: the frame header is made in after_open, assignments and
// warning sections are handled in before_allocation, and segments are mapped in after_allocation.
class rx_emulation : public vk_emulation_ops {
 public:
  static constexpr std::string_view emulation_name = "elf32rx";
  static void list_options(FILE* stream);

  explicit rx_emulation(const emulation_context& context)
      : vk_emulation_ops(context), orphans_(context.link, context.sections) {}

  std::string_view name() const override { return emulation_name; }
  std::string_view default_target() const override { return "elf32-rx-le"; }
  std::string get_script() const override;

  // The colon after P gives it an argument; handle_option knows its code as option_depaudit.
  std::string_view short_options() const override { return "z:P:"; }
  std::span<const long_option> long_options() const override;
  bool handle_option(const parsed_option& option) override;

  bool open_dynamic_archive(std::string_view infix, const search_directory& directory,
                            input_file_statement& input) override;
  bool recognized_file(input_file_statement& input) override;
  // The result is never null, since place returns a reference.
  output_section_statement* place_orphan(section_record& section, std::string_view name,
                                         section_constraint constraint) override {
    return &orphans_.place(section, name, constraint);
  }

  void before_parse() override;
  void create_output_section_statements() override;
  void after_open() override;
  void before_allocation() override;
  void after_allocation() override;

 private:
  void add_eh_frame_hdr_section();
  void record_link_assignments();
  void report_warning_section(object_file& file);
  // Rounds count from 1; from the fifth on, a size smaller than the previous one is not accepted.
  bool map_segments(int round);

  elf_orphan_placement orphans_;
  std::optional<std::string> audit_;
  std::optional<std::string> depaudit_;
  // Set by handle_option and handed to the RX target code in create_output_section_statements, so
  // it must have its final value by then.
  bool no_flag_mismatch_warnings_ = false;
};

}  // namespace marlkit::vk
