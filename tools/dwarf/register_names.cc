/*
 * Turns DWARF register numbers into names by indexing a table chosen by ELF machine. Until
 * init_dwarf_regnames meets a machine it knows, there is no table and registers show as plain
 * numbers.
 */
#include "tools/dwarf/register_names.h"

#include "support/format.h"

namespace marlkit::dwarf_dump {
namespace {

constexpr unsigned machine_i386 = 3;
constexpr unsigned machine_i486 = 6;
constexpr unsigned machine_x86_64 = 62;

// The highest number accepted while no table is in use.
constexpr uint64_t highest_register = 1023;

// The position is the register number, so the empty strings must stay: they fill numbers without a
// name and keep the later ones in place. Number 10 is such a gap, and st0 is 11.
constexpr std::string_view i386_names[] = {
    "eax", "ecx",  "edx",  "ebx",  "esp",  "ebp",  "esi",  "edi",  "eip",  "eflags",
    "",    "st0",  "st1",  "st2",  "st3",  "st4",  "st5",  "st6",  "st7",  "",
    "",    "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "mm0",
    "mm1", "mm2",  "mm3",  "mm4",  "mm5",  "mm6",  "mm7",  "fcw",  "fsw",  "mxcsr",
    "es",  "cs",   "ss",   "ds",   "fs",   "gs",   "",     "",     "tr",   "ldtr"};

// The numbering differs from i386 from the start: 1 is rdx here and ecx there, and the stack
// pointer is 7 instead of 4.
constexpr std::string_view x86_64_names[] = {
    "rax",   "rdx",   "rcx",   "rbx",  "rsi",   "rdi",  "rbp",  "rsp",   "r8",      "r9",
    "r10",   "r11",   "r12",   "r13",  "r14",   "r15",  "rip",  "xmm0",  "xmm1",    "xmm2",
    "xmm3",  "xmm4",  "xmm5",  "xmm6", "xmm7",  "xmm8", "xmm9", "xmm10", "xmm11",   "xmm12",
    "xmm13", "xmm14", "xmm15", "st0",  "st1",   "st2",  "st3",  "st4",   "st5",     "st6",
    "st7",   "mm0",   "mm1",   "mm2",  "mm3",   "mm4",  "mm5",  "mm6",   "mm7",     "rflags",
    "es",    "cs",    "ss",    "ds",   "fs",    "gs",   "",     "",      "fs.base", "gs.base",
    "",      "",      "tr",    "ldtr", "mxcsr", "fcw",  "fsw"};

}  // namespace

void register_names::init_dwarf_regnames(unsigned elf_machine) {
  if (elf_machine == machine_i386 || elf_machine == machine_i486)
    names_ = i386_names;
  else if (elf_machine == machine_x86_64)
    names_ = x86_64_names;
}

bool register_names::is_plausible(uint64_t number) const {
  return number <= (names_.empty() ? highest_register : names_.size());
}

// Gives an empty name both for a number beyond the table and for a gap within it, so the callers
// need a single test.
std::string_view register_names::name_of(uint64_t number) const {
  return number < names_.size() ? names_[number] : std::string_view();
}

// With the x86-64 table, 7 gives "r7 (rsp)", while 56, a gap, gives "r56".
std::string register_names::regname(uint64_t number) const {
  const std::string_view name = name_of(number);
  return name.empty() ? short_regname(number) : format("r%d (%s)", static_cast<int>(number), name);
}

std::string register_names::short_regname(uint64_t number) const {
  const std::string_view name = name_of(number);
  return name.empty() ? format("r%d", static_cast<int>(number)) : std::string(name);
}

}  // namespace marlkit::dwarf_dump
