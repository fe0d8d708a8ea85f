// The directives that every target and object format has, put together.
#pragma once

#include "assembler/debug/eh_frame_optimizer.h"
#include "assembler/directives/common_directives.h"
#include "assembler/directives/conditionals.h"
#include "assembler/directives/data_directives.h"
#include "assembler/directives/data_emitter.h"
#include "assembler/directives/directive_table.h"
#include "assembler/directives/listing_directives.h"
#include "assembler/directives/macro_directives.h"
#include "assembler/directives/section_directives.h"
#include "assembler/directives/source_directives.h"
#include "assembler/directives/space_directives.h"
#include "assembler/directives/stab_directives.h"
#include "assembler/directives/symbol_directives.h"
#include "assembler/layout/hooks.h"

namespace marlkit::qs {

// Owns one object of each directive group and wires them together, so that a target enters them
// all with one call. Members are built in the order declared: the emitter precedes the groups that
// write through it, space precedes symbols and commons, and conditions precede macros. Rows such
// as those of commons and conditions capture this, so the object must stay in place while the
// table can run them.
struct core_directives {
  core_directives(const directive_context& context, const directive_table& table,
                  target_hooks& target, eh_frame_optimizer& call_frames);

  void enter_into(directive_table& table);

  data_emitter emitter;
  data_directives data;
  space_directives space;
  symbol_directives symbols;
  common_directives commons;
  section_directives sections;
  source_directives source;
  listing_directives listing;
  stab_directives stabs;
  conditionals conditions;
  macro_directives macros;
};

}  // namespace marlkit::qs
