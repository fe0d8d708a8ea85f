#include "objfile/elf/link/eh_frame_editor.h"

#include "objfile/elf/link/elf_link_hash_table.h"

namespace marlkit {
namespace {

bool starts_with_terminator(byte_span contents) {
  return contents.size() >= eh_length_size &&
         load<uint32_t>(contents.data(), byte_order::little) == 0;
}

// Such an address is not known until the output is loaded.
bool needs_runtime_relocation(const cie_record& cie) {
  const uint8_t base = eh_encoding_class(cie.fde_encoding);
  return (base == DW_EH_PE_absptr && !cie.make_relative) || base == DW_EH_PE_aligned;
}

}  // namespace

eh_frame_section* eh_frame_editor::parse(link_info_record& info, section_record& section,
                                         const reloc_cookie& cookie) {
  if (section.size == 0 || section.output_section == &absolute_section())
    return nullptr;
  const auto [known, is_new] = sections_.try_emplace(&section);
  if (!is_new)
    return known->second.get();

  const std::optional<byte_vector> contents = oxl_malloc_and_get_section(*section.owner, section);
  if (contents && starts_with_terminator(*contents) && cookie.relocs().empty())
    return nullptr;

  auto frames = std::make_unique<eh_frame_section>(section, header);
  if (contents && parse_eh_frame_entries(info, section, *contents, cookie, *frames)) {
    known->second = std::move(frames);
    return known->second.get();
  }
  info.callbacks->einfo("%P: error in %B(%A); no .eh_frame_hdr table will be created.\n",
                        {section.owner, &section});
  header.table_wanted = false;
  return nullptr;
}

bool eh_frame_editor::discard_entries(link_info_record& info, eh_frame_section& frames,
                                      const reloc_cookie& cookie) {
  for (eh_frame_entry& entry : frames.entries) {
    if (entry.is_fde() && entry.removed) {
      const bool describes_kept_code =
          !cookie.names_deleted_symbol(cookie.relocs()[entry.first_reloc]);
      if (describes_kept_code)
        keep_fde(info, frames.section, entry, cookie);
    } else if (entry.is_terminator()) {
      // It hides all entries after it, so only that of the last input stays.
      entry.removed = !frames.section.is_last_input;
    }
  }
  return frames.lay_out();
}

void eh_frame_editor::keep_fde(link_info_record& info, section_record& section, eh_frame_entry& fde,
                               const reloc_cookie& cookie) {
  if (info.shared && needs_runtime_relocation(*fde.cie)) {
    header.table_wanted = false;
    info.callbacks->einfo(
        "%P: fde encoding in %B(%A) prevents .eh_frame_hdr table being created.\n",
        {section.owner, &section});
  }
  fde.removed = false;
  fde.cie = &output_cie_for(info, *fde.cie, cookie);
  ++header.fde_count;
}

cie_record& eh_frame_editor::output_cie_for(const link_info_record& info, cie_record& cie,
                                            const reloc_cookie& cookie) {
  if (!cie.entry->removed)
    return cie;
  if (cie.merged_with)
    return *cie.merged_with;

  if (const std::optional<cie_identity> identity = identify(cie, cookie)) {
    cie.make_personality_relative =
        info.shared && eh_encoding_class(cie.personality_encoding) == DW_EH_PE_absptr &&
        _oxl_elf_symbol_refs_local_p(as_elf_entry(identity->personality_entry));
    cie_record& first = *output_cies_.try_emplace(*identity, &cie).first->second;
    if (&first != &cie) {
      first.make_lsda_relative |= cie.make_lsda_relative;
      cie.merged_with = &first;
      return first;
    }
  }
  cie.entry->removed = false;
  return cie;
}

// Nothing for a CIE that cannot be compared with others.
std::optional<eh_frame_editor::cie_identity> eh_frame_editor::identify(const cie_record& cie,
                                                                       const reloc_cookie& cookie) {
  if (cie.is_old_form())
    return std::nullopt;
  cie_identity identity{.contents = cie, .output_section = cie.section->output_section};
  if (cie.personality_position == 0)
    return identity;

  const elf_rela_record& reloc = cookie.relocs()[cie.personality_reloc];
  const auto [entry, local] = cookie.target_of(reloc);
  identity.personality_entry = entry;
  identity.personality_offset = reloc.r_addend + (local ? local->st_value : 0);
  if (entry)
    return identity;

  const section_record* section = cookie.section_of(reloc);
  if (section && section->kept_section)
    section = section->kept_section;
  if (!section || !section->output_section)
    return std::nullopt;
  identity.personality_section = section;
  return identity;
}

}  // namespace marlkit
