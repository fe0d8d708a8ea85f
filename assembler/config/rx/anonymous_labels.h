// The anonymous labels of RX source, which are spelled-out forms of local label 1.
#pragma once

#include <string_view>
#include <vector>

#include "assembler/input/instruction_assembler.h"

namespace marlkit::qs {

// Adds to `out` the respellings of "?:", "?+" and "?-" as "1:", "1f" and "1b" in the statement
// that begins `text`, outside quotes.
void respell_anonymous_labels(std::string_view text, std::vector<respelled_char>& out);

}  // namespace marlkit::qs
