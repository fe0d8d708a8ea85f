// Edits the call-frame information of a link: drops the FDEs of discarded functions and the CIEs
// that no FDE uses any more, and keeps one of equal CIEs.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "objfile/elf/link/eh_frame_hdr.h"
#include "objfile/elf/link/eh_frame_section.h"
#include "objfile/elf/link/reloc_cookie.h"
#include "objfile/link/link_info.h"

namespace marlkit {

class eh_frame_editor {
 public:
  // The entries of a section, parsed on the first call. Null when it is empty or discarded, and
  // when it cannot be parsed, which is reported once; it is then linked as it stands.
  eh_frame_section* parse(link_info_record& info, section_record& section,
                          const reloc_cookie& cookie);

  // Decides which entries stay and lays them out; true when the section's size changed.
  bool discard_entries(link_info_record& info, eh_frame_section& frames,
                       const reloc_cookie& cookie);

  eh_frame_hdr_info header;

 private:
  // A personality routine is a global symbol or a place in a section.
  struct cie_identity {
    cie_contents contents;
    const section_record* output_section = nullptr;
    const link_hash_entry* personality_entry = nullptr;
    const section_record* personality_section = nullptr;
    uint64_t personality_offset = 0;

    auto operator<=>(const cie_identity&) const = default;
  };

  static std::optional<cie_identity> identify(const cie_record& cie, const reloc_cookie& cookie);
  void keep_fde(link_info_record& info, section_record& section, eh_frame_entry& fde,
                const reloc_cookie& cookie);
  cie_record& output_cie_for(const link_info_record& info, cie_record& cie,
                             const reloc_cookie& cookie);

  std::unordered_map<const section_record*, std::unique_ptr<eh_frame_section>> sections_;
  std::map<cie_identity, cie_record*> output_cies_;
};

}  // namespace marlkit
