#include "objfile/rx/header_flags.h"

#include "objfile/elf/file_record.h"
#include "support/catalogue.h"

namespace marlkit {
namespace {

constexpr uint32_t compared_flags = E_FLAG_RX_64BIT_DOUBLES | E_FLAG_RX_DSP;
constexpr uint32_t cpu_field = 0x7f;
constexpr uint32_t rx_cpu = 0x79;

uint32_t flags_of(const object_file& file) {
  return static_cast<uint32_t>(elf_data(file).file_header.e_flags);
}

}  // namespace

void rx_elf_set_private_flags(object_file& file, uint32_t flags) {
  elf_data(file).file_header.e_flags = flags;
  elf_data(file).flags_initialised = true;
}

bool rx_elf_merge_private_oxl_data(const object_file& input, object_file& output,
                                   flag_mismatch on_mismatch) {
  if (!has_elf_data(input))
    return true;
  const uint32_t old_flags = flags_of(output);
  const uint32_t new_flags = flags_of(input);
  if (!elf_data(output).flags_initialised || old_flags == new_flags) {
    rx_elf_set_private_flags(output, new_flags);
    return true;
  }
  if (((old_flags ^ new_flags) & compared_flags) && on_mismatch == flag_mismatch::refuse) {
    oxl_report("ELF header flags mismatch: old_flags = 0x%.8lx, new_flags = 0x%.8lx, filename = %s",
               old_flags, new_flags, input.file_name);
    return oxl_fail(library_error::bad_value);
  }
  rx_elf_set_private_flags(output, (old_flags | new_flags) & compared_flags);
  return true;
}

void rx_print_header_flags(const object_file& file, std::string& out) {
  const uint32_t flags = flags_of(file);
  format_to(out, tr_in(library_domain, "private flags = 0x%lx:"), flags);
  if (flags & E_FLAG_RX_64BIT_DOUBLES)
    out += tr_in(library_domain, " [64-bit doubles]");
  if (flags & E_FLAG_RX_DSP)
    out += tr_in(library_domain, " [dsp]");
  out += '\n';
}

uint64_t rx_machine_from_flags(const object_file& file) {
  return (flags_of(file) & cpu_field) == rx_cpu ? rx_machine : default_machine;
}

}  // namespace marlkit
