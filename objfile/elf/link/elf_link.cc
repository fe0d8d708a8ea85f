/*
 * Carries out the steps of an ELF link that lie around symbol loading and the final write. Script
 * assignments are recorded in the hash table before sizing, then the stack's permissions are
 * settled, and STABS and call-frame entries of discarded code are dropped through the editors that
 * the table owns. Without an ELF hash table these steps leave the link alone. The last functions
 * work on sections instead, and give those of an image an ELF type to compare.
 */
#include "objfile/elf/link/elf_link.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/reloc_cookie.h"
#include "objfile/elf/special_sections.h"

namespace marlkit {
namespace {

// The script's symbol becomes the real one, and the versioned symbol that it stood for its alias.
void reverse_alias(elf_link_hash_entry& entry) {
  // The target is looked up while the entry is still an alias. Afterwards the versioned symbol
  // leads to the script's one, which also takes over its reference flags.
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
      // A file without a note counts by the back end's default, which matters only if some other
      // file has a note.
      executable |= elf_hooks(output).default_execstack;
    }
  }
  if (!note)
    return 0;

  section_record* output_note = note->output_section;
  // A relocatable output passes the need for an executable stack on through the note's own flag.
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
  // Without a cookie nothing can be discarded, so the section stays as it is and counts as
  // unchanged.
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

// The image formats keep nothing of their own with a section.
struct image_section_data : section_format_data {
  uint32_t elf_type = SHT_NULL;
};

std::optional<uint32_t> elf_type_of(const section_record* section) {
  if (!section || !section->format_data)
    return std::nullopt;
  // Format data that is not ELF's is taken to be `image_section_data`; the cast would misread any
  // other kind.
  if (has_elf_data(*section))
    return elf_data(*section).this_hdr->sh_type;
  return static_cast<const image_section_data*>(section->format_data)->elf_type;
}

}  // namespace

void oxl_elf_record_link_assignment(link_info_record& info, std::string_view name,
                                    assignment_kind kind) {
  elf_link_hash_table* table = elf_hash_table(info);
  // The provide kinds act on names that the link already knows, while a plain assignment creates
  // its entry.
  if (!table || (kind != assignment_kind::plain && !table->lookup(name)))
    return;

  elf_link_hash_entry& entry = as_elf_entry(table->lookup_or_create(name).past_warning());
  if (entry.is_undefined()) {  // this lets PROVIDE satisfy a weak reference too
    entry.state = link_hash_new;
    entry.referenced = false;
  }
  if (entry.state == link_hash_indirect)
    reverse_alias(entry);
  // Makes `_oxl_elf_symbol_refs_local_p` treat the name as local even before the script has given
  // it a value.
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
      // The run ends at the first section that is not thread-local, so later ones do not count.
      // Alignment powers of 2 and 4 in the run give its first section 4, which is 16 bytes.
      break;
    }
  }
  if (elf_link_hash_table* table = elf_hash_table(info))
    table->tls_section = first;
  return first;
}

void oxl_elf_size_dynamic_sections(object_file& output, link_info_record& info) {
  elf_link_hash_table* table = elf_hash_table(info);
  if (!table || !output.is_elf())
    return;
  // An explicit option wins over the inputs, and the executable one is looked at first. A result
  // of 0 means that no input had a note.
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
    // `|=` does not short-circuit, so each editor still runs after an earlier one has reported a
    // change.
    changed |= discard_stabs(info, *file);
    if (!info.relocatable)
      changed |= discard_call_frames(info, table->eh_frame_info, *file);
  }
  // The header is sized after the loop, when the entries of discarded code are gone.
  if (info.eh_frame_hdr && !info.relocatable)
    changed |= table->eh_frame_info.header.set_size(output);
  return changed;
}

void elf_type_image_section_by_name(section_record& output_section) {
  object_file& output = *output_section.owner;
  if (output_section.format_data)
    return;
  // A section that already has flags gets SHT_NULL, which leaves the type to
  // `elf_type_image_section_by_input`.
  const elf_special_section* special =
      output_section.flags == 0 ? _oxl_elf_get_sec_type_attr(output, output_section) : nullptr;
  auto* data = output.arena.make<image_section_data>();
  data->elf_type = special ? special->type : SHT_NULL;
  output_section.format_data = data;
}

void elf_type_image_section_by_input(section_record& output_section, const section_record& input) {
  // `elf_type_image_section_by_name` must have run on the section, as its data is used unchecked.
  // The first type found stays.
  uint32_t& type = static_cast<image_section_data*>(output_section.format_data)->elf_type;
  const bool is_same_kind = output_section.flags == input.flags || output_section.flags == 0;
  if (type == SHT_NULL && is_same_kind)
    type = elf_type_of(&input).value_or(SHT_NULL);
}

// A missing type matches anything, but SHT_NULL counts as a type: an image section that still has
// it does not match one of SHT_PROGBITS.
bool _oxl_elf_match_sections_by_type(const section_record* a, const section_record* b) {
  const std::optional<uint32_t> type_of_a = elf_type_of(a);
  const std::optional<uint32_t> type_of_b = elf_type_of(b);
  return !type_of_a || !type_of_b || type_of_a == type_of_b;
}

}  // namespace marlkit
