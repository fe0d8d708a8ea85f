#include "objfile/targets/registry.h"

#include "objfile/core/target_choice.h"
#include "objfile/elf/vector/generic_elf_target.h"
#include "objfile/rx/rx_target.h"

namespace marlkit {
namespace {

// Not constant: a link may change the defaults that the ELF back ends hold, such as page sizes.
rx_targets rx;
generic_elf_targets generic_elf;

// In the order in which recognition tries them.
const target_vector* const all_targets[] = {
    &rx.little,
    &rx.big,
    &generic_elf.little,
    &generic_elf.big,
};

}  // namespace

void oxl_init() {
  register_targets(all_targets);
}

}  // namespace marlkit
