// The operations of an ELF link that the linker calls directly rather than through a target.
// All of them accept a link whose hash table is not an ELF one.
#pragma once

#include <string_view>

#include "objfile/link/link_info.h"

namespace marlkit {

// How a linker script assigns to a symbol.
enum class assignment_kind { plain, provide, provide_hidden };

// Announces, before sections are sized, that the script is going to define the name.
void oxl_elf_record_link_assignment(link_info_record& info, std::string_view name,
                                    assignment_kind kind);

// Returns the first thread-local output section, if any, and gives it the largest alignment of
// the run that it starts.
section_record* _oxl_elf_tls_setup(object_file& output, link_info_record& info);

// No link has dynamic sections, so all there is to settle before allocation is the stack's
// permissions and whether a call-frame header table is wanted.
void oxl_elf_size_dynamic_sections(object_file& output, link_info_record& info);

// Names the linker-made input section that is to hold the call-frame header table.
void oxl_elf_set_eh_frame_hdr_section(link_info_record& info, section_record& section);

// Removes the STABS and call-frame entries of discarded code; true when a section's size changed.
bool oxl_elf_discard_info(object_file& output, link_info_record& info);

// Orphans are placed by ELF type, so a section of an image is given the type that it would have in
// an ELF file: by its name when it is made, or else by the input that it is made for.
void elf_type_image_section_by_name(section_record& output_section);
void elf_type_image_section_by_input(section_record& output_section, const section_record& input);

// False only for two sections of different ELF types; either section may be null.
bool _oxl_elf_match_sections_by_type(const section_record* a, const section_record* b);

}  // namespace marlkit
