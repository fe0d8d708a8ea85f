/*
 * Builds the directive groups with the helpers they share and enters their rows into one table.
 * The macro group gets its table at construction, before enter_into can be called, so it must not
 * expect these rows while it is being built.
 */
#include "assembler/directives/core_directives.h"

namespace marlkit::qs {

core_directives::core_directives(const directive_context& context, const directive_table& table,
                                 target_hooks& target, eh_frame_optimizer& call_frames)
    : emitter(context, target, call_frames),
      data(context, emitter),
      space(context, emitter),
      symbols(context, space),
      commons(context, space),
      sections(context),
      source(context),
      listing(context),
      stabs(context, emitter),
      conditions(context),
      macros(context, table, conditions) {}

void core_directives::enter_into(directive_table& table) {
  table.pop_insert(data.rows());
  table.pop_insert(space.rows());
  table.pop_insert(symbols.rows());
  table.pop_insert(commons.rows());
  table.pop_insert(sections.rows());
  table.pop_insert(source.rows());
  table.pop_insert(listing.rows());
  table.pop_insert(stabs.rows());
  table.pop_insert(conditions.rows());
  table.pop_insert(macros.rows());
}

}  // namespace marlkit::qs
