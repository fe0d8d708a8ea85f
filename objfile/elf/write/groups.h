// The contents of the section groups of an output.
#pragma once

#include <vector>

namespace marlkit {

struct object_file;
struct section_record;

// The sections of `file` that a group section of it holds, in section order. Members that were
// removed or discarded on the way from an input are left out.
std::vector<section_record*> surviving_group_members(const object_file& file,
                                                     const section_record& group);

// Gives a group section its contents, the size that they need and, unless a link has set it, its
// signature index. The contents are written when the file is closed. Ignores any other section.
void oxl_elf_set_group_contents(object_file& file, section_record& section);

}  // namespace marlkit
