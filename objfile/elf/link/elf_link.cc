#include "objfile/elf/link/elf_link.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/reloc_cookie.h"

namespace marlkit {
namespace {

// The script's symbol becomes the real one, and the versioned symbol that it stood for its alias.
void reverse_alias(elf_link_hash_entry& entry) {
  elf_link_hash_entry& target = as_elf_entry(entry.followed());
  entry.state = link_hash_undefined;
  target.state = link_hash_indirect;
  target.link_target = &entry;
  _oxl_elf_link_hash_copy_indirect(entry, target);
}

// An input says with a ".note.GNU-stack" section whether it needs an executable stack. When none
// says anything, neither does the output.
uint32_t stack_flags_of_inputs(const object_file& output, const link_info_record& info) {
  section_record* note = nullptr;
  bool executable = false;
  for (object_file* file : info.input_files) {
    if (file->has(DYNAMIC | EXEC_P | LINKER_CREATED))
      continue;
    if (section_record* own_note = oxl_get_section_by_name(*file, ".note.GNU-stack")) {
      note = own_note;
      executable |= (note->flags & CODE) != 0;
    } else {
      executable |= elf_hooks(output).default_execstack;
    }
  }
  if (!note)
    return 0;

  section_record* output_note = note->output_section;
  if (executable && info.relocatable && output_note && output_note != &absolute_section())
    output_note->flags |= CODE;
  return PF_R | PF_W | (executable ? PF_X : 0);
}

section_record* linked_section_named(object_file& file, std::string_view name) {
  section_record* section = oxl_get_section_by_name(file, name);
  const bool linked = section && section->size != 0 && section->output_section &&
                      section->output_section != &absolute_section();
  return linked ? section : nullptr;
}

bool discard_stabs(link_info_record& info, object_file& file) {
  section_record* section = linked_section_named(file, ".stab");
  if (!section || section->info_kind != section_info_kind::stabs || section->reloc_count == 0)
    return false;
  std::optional<reloc_cookie> cookie = reloc_cookie::for_section(info, *section);
  return cookie && _oxl_discard_section_stabs(*section, *cookie);
}

bool discard_call_frames(link_info_record& info, eh_frame_editor& editor, object_file& file) {
  section_record* section = linked_section_named(file, ".eh_frame");
  if (!section)
    return false;
  const std::optional<reloc_cookie> cookie = reloc_cookie::for_section(info, *section);
  eh_frame_section* frames = cookie ? editor.parse(info, *section, *cookie) : nullptr;
  return frames && editor.discard_entries(info, *frames, *cookie);
}

}  // namespace

void oxl_elf_record_link_assignment(link_info_record& info, std::string_view name,
                                    assignment_kind kind) {
  link_hash_table& table = *info.link_hash;
  const bool is_elf_link = elf_hash_table(info) != nullptr;
  if (!table.lookup(name) && (kind != assignment_kind::plain || !is_elf_link))
    return;

  // This lets PROVIDE satisfy a weak reference too, whatever the output's format.
  link_hash_entry& named = table.lookup_or_create(name).past_warning();
  if (named.state == link_hash_undefined_weak || (is_elf_link && named.is_undefined())) {
    named.state = link_hash_new;
    named.referenced = false;
  }
  if (!is_elf_link)
    return;

  elf_link_hash_entry& entry = as_elf_entry(named);
  if (entry.state == link_hash_indirect)
    reverse_alias(entry);
  entry.defined_by_object = true;
  if (kind == assignment_kind::provide_hidden) {
    entry.set_visibility(STV_HIDDEN);
    entry.forced_local = true;
  }
}

section_record* _oxl_elf_tls_setup(object_file& output, link_info_record& info) {
  section_record* first = nullptr;
  for (section_record& section : output.sections) {
    if (section.has(THREAD_LOCAL)) {
      first = first ? first : &section;
      first->alignment_power = std::max(first->alignment_power, section.alignment_power);
    } else if (first) {
      break;
    }
  }
  if (elf_link_hash_table* table = elf_hash_table(info))
    table->tls_section = first;
  return first;
}

void oxl_elf_size_dynamic_sections(object_file& output, link_info_record& info) {
  elf_link_hash_table* table = elf_hash_table(info);
  if (!table)
    return;
  uint32_t& stack_flags = elf_data(output).output.stack_flags;
  if (info.exec_stack)
    stack_flags = PF_R | PF_W | PF_X;
  else if (info.no_exec_stack)
    stack_flags = PF_R | PF_W;
  else
    stack_flags = stack_flags_of_inputs(output, info);
  table->eh_frame_info.header.maybe_strip(info);
}

void oxl_elf_set_eh_frame_hdr_section(link_info_record& info, section_record& section) {
  if (elf_link_hash_table* table = elf_hash_table(info))
    table->eh_frame_info.header.section = &section;
}

bool oxl_elf_discard_info(object_file& output, link_info_record& info) {
  elf_link_hash_table* table = elf_hash_table(info);
  if (!table || info.traditional_format)
    return false;

  bool changed = false;
  for (object_file* file : info.input_files) {
    if (!has_elf_data(*file))
      continue;
    changed |= discard_stabs(info, *file);
    if (!info.relocatable)
      changed |= discard_call_frames(info, table->eh_frame_info, *file);
  }
  if (info.eh_frame_hdr && !info.relocatable)
    changed |= table->eh_frame_info.header.set_size(output);
  return changed;
}

bool _oxl_elf_match_sections_by_type(const section_record* a, const section_record* b) {
  if (!a || !b || !has_elf_data(*a) || !has_elf_data(*b))
    return true;
  return elf_data(*a).this_hdr.sh_type == elf_data(*b).this_hdr.sh_type;
}

}  // namespace marlkit
