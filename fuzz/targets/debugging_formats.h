// Feeds the STABS and IEEE-695 readers without an object file around the records, and then prints
// and rewrites what they have read.
#pragma once

namespace marlkit::fuzz {

// The input has an entry a line: type, desc and value as numbers, then the string.
void read_stab_listing();

void read_ieee_records();

}  // namespace marlkit::fuzz
