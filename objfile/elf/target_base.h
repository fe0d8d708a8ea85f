// What the ELF layer needs of a target vector. Every vector of the ELF flavour derives from this.
#pragma once

#include "objfile/elf/hooks.h"
#include "objfile/link/generic_target.h"

namespace marlkit {

class elf_target_base : public generic_target {
 public:
  elf_target_base(const target_properties& properties, elf_target_hooks& back_end)
      : generic_target(properties), hooks(back_end) {}

  // Shared by the two byte orders. Only its page sizes, and settings of a back end's own, change.
  elf_target_hooks& hooks;
};

// The back end of a target; null when it is not an ELF one.
inline elf_target_hooks* elf_hooks_of(const target_vector* target) {
  const bool is_elf = target && target->flavour == object_flavour::elf;
  return is_elf ? &static_cast<const elf_target_base*>(target)->hooks : nullptr;
}

}  // namespace marlkit
