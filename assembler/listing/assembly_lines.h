// The main part of a listing: the source lines with their addresses, bytes and messages.
#pragma once

#include "assembler/diagnostics.h"
#include "assembler/listing/listing_pages.h"
#include "assembler/listing/listing_record.h"
#include "assembler/options.h"

namespace marlkit::qs {

void list_assembly_lines(listing_pages& pages, const listing_record& record,
                         const options& settings, const diagnostics& diag);

}  // namespace marlkit::qs
