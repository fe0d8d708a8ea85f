// The check that NOCROSSREFS asks for.
#pragma once

#include "linker/diagnostics.h"
#include "linker/output/cross_references.h"
#include "linker/script/link_script.h"

namespace marlkit::vk {

// Reports each relocation that leads from one output section of a group to another.
void check_nocrossrefs(const link_script& script, cref_table& references, diagnostics& messages);

}  // namespace marlkit::vk
