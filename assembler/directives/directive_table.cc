/*
 * Fills the lookup table; a name that is already taken is fatal for a target's row but passed over
 * quietly by pop_insert.
 */
#include "assembler/directives/directive_table.h"

#include <utility>

namespace marlkit::qs {

// The keys only view the names, so their characters must outlive the table.
bool directive_table::insert(pseudo_op_entry& row) {
  std::string_view name = row.name;
  return po_hash_.try_emplace(name, std::move(row)).second;
}

void directive_table::insert_target_rows(pseudo_op_rows rows, diagnostics& diag) {
  for (pseudo_op_entry& row : rows) {
    if (!insert(row))
      diag.fatal("error constructing %s pseudo-op table: %s", "md", "exists");
  }
}

void directive_table::pop_insert(pseudo_op_rows rows) {
  for (pseudo_op_entry& row : rows)
    insert(row);
}

}  // namespace marlkit::qs
