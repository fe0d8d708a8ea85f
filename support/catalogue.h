// The message catalogues, through which every worded text passes.
#pragma once

namespace marlkit {

// Selects the user's locale for messages and makes `domain` the program's own catalogue.
void open_catalogue(const char* domain);

// The text from the program's own catalogue.
const char* tr(const char* text);

// The text from a library's catalogue.
const char* tr_in(const char* domain, const char* text);

inline constexpr char library_domain[] = "oxl";
inline constexpr char opcodes_domain[] = "opcodes";

}  // namespace marlkit
