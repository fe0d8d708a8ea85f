// Small operations that programs may ask of any file or target, and that only ELF can carry out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "objfile/core/object_file.h"
#include "objfile/elf/records.h"
#include "objfile/elf/segment_entry.h"

namespace marlkit {

// The small-data values of an ELF object. Of any other file they are 0 and cannot be set.
uint32_t oxl_get_gp_size(const object_file& file);
void oxl_set_gp_size(object_file& file, uint32_t size);
uint64_t _oxl_get_gp_value(const object_file& file);
void _oxl_set_gp_value(object_file& file, uint64_t value);

// Gives the file header the back end's machine number (0) or an alternative one (1 or 2).
[[nodiscard]] bool oxl_alt_mach_code(object_file& file, uint64_t alternative);
// Gives an ELF output any machine number, whatever its architecture.
void oxl_elf_set_machine(object_file& file, uint16_t machine);

// The page sizes of a target; 0, and not settable, when it is unknown or not ELF.
uint64_t oxl_emul_get_maxpagesize(target_name target);
uint64_t oxl_emul_get_commonpagesize(target_name target);
void oxl_emul_set_maxpagesize(target_name target, uint64_t size);
void oxl_emul_set_commonpagesize(target_name target, uint64_t size);

// Appends a segment to the map of an ELF output; other formats have no segments.
void oxl_record_phdr(object_file& file, elf_segment_entry segment);

// The program headers as they are stored; "File in wrong format" when the file is not ELF.
std::optional<std::span<const elf_phdr_record>> oxl_get_elf_phdrs(const object_file& file);

// The program header of the first segment of a laid-out output that holds the section, or null.
const elf_phdr_record* _oxl_elf_find_segment_containing_section(const object_file& file,
                                                                const section_record& section);

// Marks an output with its back end's OS ABI, or with the one that indirect functions need.
void _oxl_elf_set_osabi(object_file& file);

}  // namespace marlkit
