// The anonymous labels of RX source, which are spelled-out forms of local label 1.
#pragma once

namespace marlkit::qs {

// Rewrites "?:", "?+" and "?-" as "1:", "1f" and "1b" in the statement that begins at `text`,
// outside quotes.
void rx_start_line(char* text);

}  // namespace marlkit::qs
