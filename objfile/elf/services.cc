#include "objfile/elf/services.h"

#include <algorithm>

#include "objfile/core/target_choice.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/target_base.h"

namespace marlkit {
namespace {

bool is_elf_object(const object_file& file) {
  return file.format == object_format::object && has_elf_data(file);
}

}  // namespace

uint32_t oxl_get_gp_size(const object_file& file) {
  return is_elf_object(file) ? elf_data(file).gp_size : 0;
}

void oxl_set_gp_size(object_file& file, uint32_t size) {
  if (is_elf_object(file))
    elf_data(file).gp_size = size;
}

uint64_t _oxl_get_gp_value(const object_file& file) {
  return is_elf_object(file) ? elf_data(file).gp : 0;
}

void _oxl_set_gp_value(object_file& file, uint64_t value) {
  if (is_elf_object(file))
    elf_data(file).gp = value;
}

bool oxl_alt_mach_code(object_file& file, uint64_t alternative) {
  if (!has_elf_data(file))
    return false;
  const elf_target_hooks& hooks = elf_hooks(file);
  uint16_t machine = hooks.machine;
  if (alternative != 0) {
    if (alternative > hooks.alt_machines.size() || hooks.alt_machines[alternative - 1] == EM_NONE)
      return false;
    machine = hooks.alt_machines[alternative - 1];
  }
  oxl_elf_set_machine(file, machine);
  return true;
}

void oxl_elf_set_machine(object_file& file, uint16_t machine) {
  elf_data(file).file_header.e_machine = machine;
  elf_data(file).output.machine_is_chosen = true;
}

uint64_t oxl_emul_get_maxpagesize(target_name target) {
  const elf_target_hooks* hooks = elf_hooks_of(oxl_find_target(target));
  return hooks ? hooks->max_page_size : 0;
}

uint64_t oxl_emul_get_commonpagesize(target_name target) {
  const elf_target_hooks* hooks = elf_hooks_of(oxl_find_target(target));
  return hooks ? hooks->common_page_size : 0;
}

void oxl_emul_set_maxpagesize(target_name target, uint64_t size) {
  if (elf_target_hooks* hooks = elf_hooks_of(oxl_find_target(target)))
    hooks->max_page_size = size;
}

void oxl_emul_set_commonpagesize(target_name target, uint64_t size) {
  if (elf_target_hooks* hooks = elf_hooks_of(oxl_find_target(target)))
    hooks->common_page_size = size;
}

void oxl_record_phdr(object_file& file, elf_segment_entry segment) {
  if (has_elf_data(file))
    elf_data(file).output.segment_map.push_back(std::move(segment));
}

std::optional<std::span<const elf_phdr_record>> oxl_get_elf_phdrs(const object_file& file) {
  if (!has_elf_data(file))
    return oxl_fail(library_error::wrong_format, std::nullopt);
  return std::span(elf_data(file).program_headers).first(elf_data(file).file_header.e_phnum);
}

const elf_phdr_record* _oxl_elf_find_segment_containing_section(const object_file& file,
                                                                const section_record& section) {
  const elf_file_record& elf = elf_data(file);
  const std::vector<elf_segment_entry>& map = elf.output.segment_map;
  for (size_t i = 0; i < std::min(map.size(), elf.program_headers.size()); ++i) {
    if (std::ranges::count(map[i].sections, &section) != 0)
      return &elf.program_headers[i];
  }
  return nullptr;
}

void _oxl_elf_set_osabi(object_file& file) {
  elf_file_record& elf = elf_data(file);
  const uint8_t osabi = elf_hooks(file).osabi;
  elf.file_header.e_ident[EI_OSABI] =
      osabi == ELFOSABI_NONE && elf.has_ifunc_symbols ? ELFOSABI_LINUX : osabi;
}

}  // namespace marlkit
