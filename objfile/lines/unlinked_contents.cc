#include "objfile/lines/unlinked_contents.h"

#include <utility>
#include <vector>

#include "objfile/link/relocated_contents.h"

namespace marlkit {

std::optional<byte_vector> read_unlinked_contents(object_file& file, section_record& section,
                                                  symbol_span symbols) {
  std::vector<std::pair<section_record*, section_record*>> outputs;
  for (section_record& input : file.sections)
    outputs.emplace_back(&input, std::exchange(input.output_section, nullptr));
  std::optional<byte_vector> contents =
      oxl_simple_get_relocated_section_contents(file, section, symbols);
  for (const auto& [input, output] : outputs)
    input->output_section = output;
  return contents;
}

}  // namespace marlkit
