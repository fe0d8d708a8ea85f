// Prints the listing, once the object has been written or given up.
#pragma once

#include <span>
#include <string>

#include "assembler/diagnostics.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/listing/listing_record.h"
#include "assembler/options.h"

namespace marlkit::qs {

// `arguments` is the whole command line. Failures are warnings; false when the file was cut short.
[[nodiscard]] bool listing_print(const listing_record& record, symbol_table& symbols,
                                 std::span<const std::string> arguments, const options& chosen,
                                 diagnostics& diag);

}  // namespace marlkit::qs
