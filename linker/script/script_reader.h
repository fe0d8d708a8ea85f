// The entry points for reading scripts of every kind. Each one opens its text and parses it to the
// end, adding to the script builder's current list; a syntax error ends the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linker/script/mri_script.h"
#include "linker/script/parse_context.h"

namespace marlkit::vk {

class script_reader {
 public:
  script_reader(const link_context& link, version_script& versions, search_path& path);

  // Called once the emulation has been chosen, before anything is read.
  void set_hooks(script_hooks& hooks) { context_.hooks = &hooks; }

  void read_script(std::string_view name);
  void read_built_in_script(std::string text);
  void read_mri_script(std::string_view name);
  void read_version_script(std::string_view name);
  void read_dynamic_list(std::string_view name);
  void read_defsym(std::string_view assignment);

  // For an input that is a script only in that it is no object file.
  void read_input_script(std::string_view name);

  // Looks through such an input, without parsing it, for the formats that OUTPUT_FORMAT asks for.
  std::vector<std::string_view> output_formats_of(std::string_view name);

  // The text of the last script file that takes the place of the built-in script.
  std::optional<std::string_view> saved_script() const { return context_.saved_script; }

 private:
  void open_auxiliary_file(std::string_view name);
  std::optional<std::string_view> scan_output_format();

  token_stream tokens_;
  parse_context context_;
  mri_script mri_;
};

}  // namespace marlkit::vk
