#include "objfile/elf/write/segment_copy.h"

#include <algorithm>
#include <unordered_set>

#include "objfile/elf/containment.h"
#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

using section_vector = std::vector<const section_record*>;

const elf_shdr_record& header_of(const section_record* section) {
  return *elf_data(*section).this_hdr;
}

bool lies_in_segment(const elf_shdr_record& section, const elf_phdr_record& segment) {
  const uint64_t type = segment.p_type;
  const bool suits_type = section.sh_flags & SHF_TLS
                              ? type == PT_TLS || type == PT_GNU_RELRO || type == PT_LOAD
                              : type != PT_TLS;
  return suits_type && section_fits_segment(section, segment);
}

// Finds the non-empty sections of an input that lie in a segment, without trying them all.
class section_finder {
 public:
  explicit section_finder(const object_file& input) {
    for (const section_record& section : input.sections) {
      const elf_shdr_record& header = header_of(&section);
      if (header.sh_size == 0)
        continue;
      if (header.sh_type != SHT_NOBITS)
        by_offset_.emplace_back(header.sh_offset, &section);
      else if (header.sh_flags & SHF_ALLOC)
        by_address_.emplace_back(header.sh_addr, &section);
    }
    std::ranges::sort(by_offset_, {}, &placed_section::first);
    std::ranges::sort(by_address_, {}, &placed_section::first);
  }

  // In the input's order.
  section_vector sections_in(const elf_phdr_record& segment) const {
    section_vector found;
    collect(by_offset_, segment.p_offset, segment.p_filesz, segment, found);
    collect(by_address_, segment.p_vaddr, segment.p_memsz, segment, found);
    std::ranges::sort(found, {}, &section_record::index);
    return found;
  }

 private:
  using placed_section = std::pair<uint64_t, const section_record*>;

  static void collect(const std::vector<placed_section>& sorted, uint64_t start, uint64_t size,
                      const elf_phdr_record& segment, section_vector& found) {
    auto next = std::ranges::lower_bound(sorted, start, {}, &placed_section::first);
    for (; next != sorted.end() && next->first <= start + size; ++next) {
      if (lies_in_segment(header_of(next->second), segment))
        found.push_back(next->second);
    }
  }

  std::vector<placed_section> by_offset_;
  std::vector<placed_section> by_address_;
};

// Reserved space may lie in a gap of one loadable segment and belong to another.
bool is_reserved_elsewhere(const section_record& section, const elf_phdr_record& segment) {
  return segment.p_type == PT_LOAD && header_of(&section).sh_type == SHT_NOBITS &&
         section.lma - section.vma != segment.p_paddr - segment.p_vaddr;
}

bool is_copied_unchanged(const section_record* section) {
  const section_record* copy = section->output_section;
  return copy && copy->flags == section->flags && copy->lma == section->lma &&
         copy->vma == section->vma && copy->size == section->size &&
         copy->rawsize == section->rawsize && copy->alignment_power == section->alignment_power;
}

bool has_added_sections(const object_file& input, const object_file& output) {
  std::unordered_set<const section_record*> copies;
  for (const section_record& section : input.sections)
    copies.insert(section.output_section);
  return std::ranges::any_of(output.sections,
                             [&](const auto& section) { return !copies.contains(&section); });
}

// Some linkers leave these two kinds of segment without addresses.
bool lacks_addresses(const elf_phdr_record& segment) {
  return (segment.p_type == PT_DYNAMIC || segment.p_type == PT_INTERP) && segment.p_paddr == 0 &&
         segment.p_memsz == 0;
}

void fill_as_it_was(elf_segment_entry& entry, const elf_phdr_record& segment,
                    const section_vector& sections) {
  entry.p_align = segment.p_align;
  if (segment.p_type == PT_GNU_RELRO)
    entry.p_size = segment.p_memsz;
  if (sections.empty())
    return;
  if (entry.includes_filehdr)
    entry.header_size = std::ranges::min(sections, {}, &section_record::vma)->vma - segment.p_vaddr;
  if (!entry.includes_headers() && entry.p_paddr)
    entry.p_vaddr_offset =
        std::ranges::min(sections, {}, &section_record::lma)->lma - segment.p_paddr;
  for (const section_record* section : sections)
    entry.sections.push_back(section->output_section);
}

}  // namespace

bool has_physical_addresses(std::span<const elf_phdr_record> segments) {
  return std::ranges::any_of(segments, [](const auto& segment) { return segment.p_paddr != 0; });
}

elf_segment_entry segment_entry_maker::entry_for(const elf_phdr_record& segment) {
  elf_segment_entry entry{.p_type = segment.p_type, .p_flags = segment.p_flags};
  entry.includes_filehdr = segment.p_offset == 0 && segment.p_filesz >= header_.e_ehsize;
  const bool is_loadable = segment.p_type == PT_LOAD;
  if (!is_loadable || !program_headers_are_loaded_) {
    entry.includes_phdrs =
        range_inside(header_.e_phoff, uint64_t{header_.e_phnum} * header_.e_phentsize,
                     segment.p_offset, segment.p_filesz);
    program_headers_are_loaded_ |= is_loadable && entry.includes_phdrs;
  }
  return entry;
}

std::vector<elf_segment_entry> copy_segment_map(const object_file& input,
                                                const object_file& output) {
  // The sections of a core file have no headers by which to find them in a segment.
  if (input.target != output.target || elf_hooks(input).zero_p_paddr ||
      input.format == object_format::core || has_added_sections(input, output))
    return rewrite_segment_map(input, output);

  const std::vector<elf_phdr_record>& segments = elf_data(input).input.segments;
  const bool keeps_physical_addresses = has_physical_addresses(segments);
  const section_finder finder(input);
  segment_entry_maker maker(elf_data(input).file_header);
  std::vector<elf_segment_entry> map;
  for (const elf_phdr_record& segment : segments) {
    section_vector sections = finder.sections_in(segment);
    if (keeps_physical_addresses)
      std::erase_if(sections,
                    [&](auto* section) { return is_reserved_elsewhere(*section, segment); });
    if (lacks_addresses(segment) || !std::ranges::all_of(sections, is_copied_unchanged))
      return rewrite_segment_map(input, output);
    elf_segment_entry& entry = map.emplace_back(maker.entry_for(segment));
    if (keeps_physical_addresses)
      entry.p_paddr = segment.p_paddr;
    fill_as_it_was(entry, segment, sections);
  }
  return map;
}

}  // namespace marlkit
