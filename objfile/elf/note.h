// One note, borrowed from the bytes that it was read from, and the notes that hold register sets.
#pragma once

#include <cstdint>
#include <string_view>

#include "objfile/elf/constants.h"
#include "support/bytes.h"

namespace marlkit {

inline constexpr uint32_t note_alignment = 4;

struct elf_note {
  uint32_t type = 0;
  std::string_view stored_name{};  // with its NUL
  byte_span descriptor{};
  uint64_t descriptor_position = 0;  // in the file

  std::string_view name() const { return stored_name.substr(0, stored_name.find('\0')); }
  bool is_named(std::string_view text) const {
    return stored_name.size() == text.size() + 1 && name() == text;
  }
};

// A register set of a core file, and the section that presents it.
struct register_note_kind {
  std::string_view section_name;
  std::string_view note_name;
  uint32_t type;
};

inline constexpr register_note_kind register_note_kinds[] = {
    {".reg2", "CORE", NT_FPREGSET},
    {".reg-xfp", "LINUX", NT_PRXFPREG},
    {".reg-xstate", "LINUX", NT_X86_XSTATE},
    {".reg-ppc-vmx", "LINUX", NT_PPC_VMX},
    {".reg-ppc-vsx", "LINUX", NT_PPC_VSX},
    {".reg-s390-high-gprs", "LINUX", NT_S390_HIGH_GPRS},
    {".reg-s390-timer", "LINUX", NT_S390_TIMER},
    {".reg-s390-todcmp", "LINUX", NT_S390_TODCMP},
    {".reg-s390-todpreg", "LINUX", NT_S390_TODPREG},
    {".reg-s390-ctrs", "LINUX", NT_S390_CTRS},
    {".reg-s390-prefix", "LINUX", NT_S390_PREFIX},
};

}  // namespace marlkit
