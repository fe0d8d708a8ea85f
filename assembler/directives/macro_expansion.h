// Substitutes arguments into the body of a macro, or of an .irp or .irpc.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/diagnostics.h"
#include "assembler/directives/macro_arguments.h"
#include "assembler/directives/macro_scanner.h"

namespace marlkit::qs {

// What runs on from one expansion to the next.
struct expansion_counters {
  unsigned macro_number = 0;  // the calls expanded so far, which "\@" inserts
  unsigned local_labels = 0;
};

// Only macros know LOCAL, and only their faults are placed on the line of the body.
enum class body_kind : uint8_t { macro, repeat };

// Appends the body of `arguments.macro()`. False when a fault, now reported, cut it short.
bool macro_expand_body(std::string& out, macro_arguments& arguments, body_kind kind,
                       expansion_counters& counters, const macro_syntax& syntax, diagnostics& diag);

// A fatal error for an expansion beyond what the input stack takes.
void check_expansion_size(uint64_t piece_size, uint64_t count, diagnostics& diag);

}  // namespace marlkit::qs
