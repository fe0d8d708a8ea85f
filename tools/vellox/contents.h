// The bytes of a section in hexadecimal and as text (-s).
#pragma once

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

void dump_section(const dump_job& job, section_record& section);

// Appends the bytes as characters, with a dot for each that is not printable.
void append_printable(std::string& out, byte_span bytes);

}  // namespace marlkit::vellox
