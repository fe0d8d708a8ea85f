// Puts right the length and checksum of each record in a damaged image.
#pragma once

#include <string>
#include <string_view>

namespace marlkit::fuzz {

// Each takes one line without its end, and leaves alone what is no record.
using record_mender = void (*)(std::string& line);
void mend_srec(std::string& line);
void mend_ihex(std::string& line);
void mend_tekhex(std::string& line);

std::string mend_records(std::string_view text, record_mender mend);

}  // namespace marlkit::fuzz
