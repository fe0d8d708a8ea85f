// Runs the sizing and assignment passes in the combinations that a link needs.
#pragma once

#include "linker/layout/output_sections.h"
#include "linker/layout/sizing_pass.h"
#include "linker/script/link_context.h"

namespace marlkit::vk {

// Finds, by a trial layout, the output sections that stay empty, and takes them out of the file.
void strip_excluded_output_sections(const link_context& link, const output_sections& sections);

// Lays the output out, more than once when that saves a page of the data segment. Returns whether
// a relaxed section asks for another trip.
bool lang_size_sections(const link_context& link, sizing_mode mode);

// With --relax, relaxes until nothing changes. Then, or when a layout is needed anyway, lays the
// output out for good.
void lang_relax_sections(const link_context& link, bool need_layout);

// Makes ready for another sizing pass; each section's raw size keeps its last size.
void lang_reset_memory_regions(const link_context& link);

// Whether the area that is to become read-only after relocation holds anything.
bool has_relro_contents(const link_context& link);

}  // namespace marlkit::vk
