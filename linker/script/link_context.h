// The parts of a link that loading, layout and the emulation all work with. It only borrows them.
#pragma once

#include "linker/diagnostics.h"
#include "linker/options.h"
#include "linker/script/expression_builder.h"
#include "linker/script/expression_evaluator.h"
#include "linker/script/link_script.h"
#include "linker/script/script_builder.h"

namespace marlkit::vk {

struct link_context {
  link_info_record& info() const { return options.link_info; }
  object_file& output() const { return *options.link_info.output_file; }

  linker_options& options;
  diagnostics& messages;
  link_script& script;
  exp_evaluator& evaluator;
  exp_builder& expressions;
  script_builder& builder;
};

}  // namespace marlkit::vk
