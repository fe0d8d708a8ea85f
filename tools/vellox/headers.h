// The file header (-f), the format's own header (-p) and the section table (-h).
#pragma once

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

void dump_file_header(const object_file& file);
void dump_private_header(object_file& file);
void dump_section_headers(const dump_job& job);

}  // namespace marlkit::vellox
