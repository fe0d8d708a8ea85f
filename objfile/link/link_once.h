// Link-once sections: of those with one name, a link keeps the first.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Discards the section when the link already has one of its name.
void _oxl_generic_section_already_linked(section_record& section, link_info_record& info);

inline void discard_duplicate(section_record& duplicate, section_record* kept) {
  duplicate.output_section = &absolute_section();
  duplicate.kept_section = kept;
}

}  // namespace marlkit
