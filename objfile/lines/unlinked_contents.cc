#include "objfile/lines/unlinked_contents.h"

#include <deque>

#include "objfile/link/relocated_contents.h"
#include "support/temporary_setting.h"

namespace marlkit {

std::optional<byte_vector> read_unlinked_contents(object_file& file, section_record& section,
                                                  symbol_span symbols) {
  std::deque<temporary_setting<section_record*>> unplaced;
  for (section_record& input : file.sections)
    unplaced.emplace_back(input.output_section, nullptr);
  return oxl_simple_get_relocated_section_contents(file, section, symbols);
}

}  // namespace marlkit
