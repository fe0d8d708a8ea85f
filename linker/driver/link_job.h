// The owner of one link: its options, messages, script, inputs, layout and output.
#pragma once

#include <memory>
#include <string_view>

#include "linker/diagnostics.h"
#include "linker/emulation/emulation.h"
#include "linker/input/file_search.h"
#include "linker/input/input_loader.h"
#include "linker/layout/constructor_sets.h"
#include "linker/layout/output_sections.h"
#include "linker/options.h"
#include "linker/script/link_context.h"
#include "linker/script/script_reader.h"
#include "linker/script/version_script.h"
#include "linker/search_path.h"

namespace marlkit::vk {

// Each member borrows only from those before it.
struct link_job {
  explicit link_job(std::string_view program_name) : messages(program_name, options) {}
  link_job(const link_job&) = delete;
  link_job& operator=(const link_job&) = delete;

  // Must come before any script is read. An unknown name is fatal.
  void choose_emulation(std::string_view name);

  linker_options options;
  diagnostics messages;
  search_path path{options, messages};

  link_script script{messages};
  exp_evaluator evaluator{script, options, messages};
  exp_builder expressions{evaluator, messages};
  script_builder builder{script, expressions, evaluator, options, messages};
  link_context context{options, messages, script, evaluator, expressions, builder};
  version_script versions{options, messages};
  script_reader scripts{context, versions, path};

  file_search search{path, scripts, script, options, messages};
  input_loader loader{context, search, scripts};
  constructor_sets sets{context};
  output_sections sections{context};
  std::unique_ptr<vk_emulation_ops> emulation;

  unique_object_file output;  // Null until `lang_process` has opened it.
};

}  // namespace marlkit::vk
