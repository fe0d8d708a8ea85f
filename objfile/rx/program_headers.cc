#include "objfile/rx/program_headers.h"

#include <algorithm>
#include <map>
#include <optional>

#include "objfile/elf/containment.h"

namespace marlkit {
namespace {

// Finds where segments run, taking them in the order in which they were laid out.
class run_address_finder {
 public:
  explicit run_address_finder(std::span<const elf_shdr_record> sections) {
    for (const elf_shdr_record& section : sections) {
      if (!(section.sh_flags & SHF_ALLOC) || section.sh_size == 0 || section.is_tls_nobits())
        continue;
      auto& index = section.sh_type == SHT_NOBITS ? reserved_ : stored_;
      index.emplace(section.sh_offset, &section);
    }
  }

  uint64_t find(const elf_phdr_record& segment) {
    const std::optional<uint64_t> by_contents = from_contents(segment);
    const uint64_t address = by_contents ? *by_contents : from_reserved_space(segment);
    claim_reserved_space(segment, address);
    return address;
  }

 private:
  // A stored section is as far into the segment's memory as it is into its bytes.
  std::optional<uint64_t> from_contents(const elf_phdr_record& segment) const {
    const auto first = stored_.lower_bound(segment.p_offset);
    if (first == stored_.end())
      return std::nullopt;
    const elf_shdr_record& section = *first->second;
    if (!range_inside(section.sh_offset, section.sh_size, segment.p_offset, segment.p_filesz))
      return std::nullopt;
    return section.sh_addr - (section.sh_offset - segment.p_offset);
  }

  // A segment that only reserves space shares its file offset with its sections, and its address
  // agrees with that offset modulo its alignment. Several such segments may have one offset.
  uint64_t from_reserved_space(const elf_phdr_record& segment) const {
    std::optional<uint64_t> best;
    const auto [first, end] = reserved_.equal_range(segment.p_offset);
    for (auto entry = first; entry != end; ++entry) {
      const elf_shdr_record& section = *entry->second;
      if (section_fits_segment(section, segment))
        return segment.p_vaddr;
      const uint64_t lead =
          (section.sh_addr - segment.p_offset) % std::max<uint64_t>(segment.p_align, 1);
      if (!best && lead <= section.sh_addr && range_within(lead, section.sh_size, segment.p_memsz))
        best = section.sh_addr - lead;
    }
    return best.value_or(segment.p_vaddr);
  }

  void claim_reserved_space(const elf_phdr_record& segment, uint64_t address) {
    auto entry = reserved_.lower_bound(segment.p_offset);
    while (entry != reserved_.end() && entry->first <= segment.p_offset + segment.p_filesz) {
      const elf_shdr_record& section = *entry->second;
      const bool is_inside =
          range_inside(section.sh_addr, section.sh_size, address, segment.p_memsz);
      entry = is_inside ? reserved_.erase(entry) : std::next(entry);
    }
  }

  // By file offset. Reserved space is taken out once its segment is known.
  std::multimap<uint64_t, const elf_shdr_record*> stored_;
  std::multimap<uint64_t, const elf_shdr_record*> reserved_;
};

}  // namespace

void elf32_rx_modify_program_headers(std::span<elf_phdr_record> segments) {
  for (elf_phdr_record& segment : segments) {
    if (segment.p_type == PT_LOAD)
      segment.p_vaddr = segment.p_paddr;
  }
}

void rx_restore_program_headers(std::span<elf_phdr_record> segments,
                                std::span<const elf_shdr_record> sections) {
  run_address_finder finder(sections);
  for (elf_phdr_record& segment : segments) {
    if (segment.p_type == PT_LOAD && segment.p_vaddr == segment.p_paddr)
      segment.p_vaddr = finder.find(segment);
  }
}

}  // namespace marlkit
