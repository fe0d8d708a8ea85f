/*
 * Works out the segments of an output file from the program headers of its input. The rewriter
 * takes its own copy of those headers, so `run` may retype and merge them while the input stays as
 * it was; PT_NULL marks one that gets no entry. Each remaining segment collects the input sections
 * that lie in it, and those are then judged by the new load addresses of their output sections.
 * `fit_sections` keeps them in one entry if all still fit, else `split` deals them out to several.
 * Whether the headers stay loaded is settled last, when the number of entries is known.
 */
#include <algorithm>
#include <unordered_set>

#include "objfile/elf/containment.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/write/segment_copy.h"
#include "objfile/elf/write/segment_layout.h"

namespace marlkit {
namespace {

using section_vector = std::vector<const section_record*>;

// The room a segment covers in memory or in the file, whichever is larger. With 0x100 bytes stored
// and 0x300 in memory it is 0x300; a segment with no memory size still covers its stored bytes.
uint64_t extent(const elf_phdr_record& segment) {
  return std::max(segment.p_filesz, segment.p_memsz);
}

// Thread-local space without contents takes up addresses only in the PT_TLS segment. Elsewhere the
// next section may start at the same address, so 0x40 bytes of it count as 0 in a PT_LOAD and as
// 0x40 in the PT_TLS.
uint64_t size_in(const section_record& section, const elf_phdr_record& segment) {
  const bool takes_no_room =
      section.has(THREAD_LOCAL) && !section.has(CONTENTS) && segment.p_type != PT_TLS;
  return takes_no_room ? 0 : section.size;
}

bool contained_by_vma(const section_record& section, const elf_phdr_record& segment) {
  return range_inside(section.vma, size_in(section, segment), segment.p_vaddr, extent(segment));
}

// Whether the section would fit if the segment were loaded at `base`.
bool contained_by_lma(const section_record& section, const elf_phdr_record& segment,
                      uint64_t base) {
  return range_inside(section.lma, size_in(section, segment), base, extent(segment));
}

// Goes by file offsets and the full section size, so it also works for sections and segments that
// have no address.
bool is_stored_in(const section_record& section, const elf_phdr_record& segment) {
  return range_inside(section.filepos, section.size, segment.p_offset, segment.p_filesz);
}

// The sections of a core file have no ELF type: any that lies in a note segment presents notes.
bool is_note_of(const section_record& section, const elf_phdr_record& segment) {
  const bool holds_notes = elf_data(section).this_hdr->sh_type == SHT_NOTE ||
                           section.owner->format == object_format::core;
  return segment.p_type == PT_NOTE && holds_notes && is_stored_in(section, segment);
}

// Such a section has no address to go by, so `fit_sections` and `split` accept it without an
// address test.
bool is_core_note_of(const section_record& section, const elf_phdr_record& segment) {
  return section.owner->format == object_format::core && is_note_of(section, segment) &&
         section.vma == 0 && section.lma == 0;
}

bool belongs_to_non_loadable(const section_record& section, const elf_phdr_record& segment) {
  // A zero physical address is taken as none given, and the virtual addresses decide instead.
  const bool goes_by_lma = segment.p_paddr != 0;
  const bool is_inside = goes_by_lma ? contained_by_lma(section, segment, segment.p_paddr)
                                     : contained_by_vma(section, segment);
  // Notes are let in by their place in the file, so they need neither ALLOC nor a matching
  // address.
  if (!(is_inside && section.has(ALLOC)) && !is_note_of(section, segment))
    return false;
  switch (segment.p_type) {
    case PT_TLS: return section.has(THREAD_LOCAL);
    // This kind of segment describes the stack and covers no sections, so it ends up as an entry
    // without any.
    case PT_GNU_STACK: return false;
    case PT_DYNAMIC: {
      // An empty section in front of the dynamic section is not part of it.
      const bool is_at_start =
          goes_by_lma ? section.lma == segment.p_paddr : section.vma == segment.p_vaddr;
      // With the segment at 0x3000, an empty section at 0x3000 is refused unless it is `.dynamic`
      // itself, while an empty one at 0x3010 is accepted.
      return !section.has(THREAD_LOCAL) &&
             (section.size != 0 || !is_at_start || section.name == ".dynamic");
    }
    default: return !section.has(THREAD_LOCAL);
  }
}

// A loadable segment moves all its sections by the same distance from where they are loaded.
bool can_share(const elf_phdr_record& segment, const section_record& a, const section_record& b) {
  // The differences are unsigned and may wrap, which does not harm a test for equality. A section
  // run at 0x1000 and loaded at 0x8000 can share with one run at 0x1400 and loaded at 0x8400, as
  // both are moved by 0x7000.
  return segment.p_type != PT_LOAD || a.lma - a.vma == b.lma - b.vma;
}

// Every section must have an output section here. At equal addresses the smaller goes first: if
// 0x200 bytes at 0x1000 came before an empty section at 0x1000, `follows` would find the empty one
// starting below the previous end, 0x1200, and `split` would open a segment for it.
void sort_by_new_load_address(section_vector& sections) {
  std::ranges::stable_sort(sections, {}, [](const section_record* section) {
    return std::pair(section->output_section->lma, section->output_section->size);
  });
}

// The ranges are half open, so a segment that ends at 0x2000 does not overlap one that starts
// there. Overlays that share virtual addresses but are loaded apart stay separate.
bool overlap(const elf_phdr_record& a, const elf_phdr_record& b) {
  const auto meet = [&](uint64_t a_start, uint64_t b_start) {
    return a_start < b_start + extent(b) && b_start < a_start + extent(a);
  };
  return meet(a.p_vaddr, b.p_vaddr) && meet(a.p_paddr, b.p_paddr);
}

// The survivor must not start above the other. If it covers 0x1000 to 0x2000 and the other ends at
// 0x2800, both its sizes grow by 0x800; if the other lies inside, the growth is 0. Retyping the
// other keeps it out of later searches and of the map.
void absorb(elf_phdr_record& survivor, elf_phdr_record& other) {
  const uint64_t end = survivor.p_vaddr + extent(survivor);
  const uint64_t growth = std::max(end, other.p_vaddr + extent(other)) - end;
  survivor.p_filesz += growth;
  survivor.p_memsz += growth;
  other.p_type = PT_NULL;
}

// The segment itself is recognised by its address, so it has to be passed as the element in the
// array and not as a copy.
elf_phdr_record* find_overlapping(const elf_phdr_record& segment,
                                  std::span<elf_phdr_record> others) {
  const auto found = std::ranges::find_if(others, [&](const elf_phdr_record& other) {
    return &other != &segment && other.p_type == PT_LOAD && overlap(segment, other);
  });
  return found == others.end() ? nullptr : &*found;
}

// Of two loadable segments that overlap in both address spaces, the lower takes in the other. What
// has grown may then overlap further ones.
void merge_overlapping_segments(std::span<elf_phdr_record> segments) {
  for (size_t i = 0; i < segments.size(); ++i) {
    elf_phdr_record* survivor = &segments[i];
    if (survivor->p_type != PT_LOAD)
      continue;
    // Loadable segments before `i` are already free of overlaps among themselves, so looking at
    // the first `i + 1` is enough to extend that to this one. Each round retypes one PT_LOAD, so
    // the loop ends.
    while (elf_phdr_record* other = find_overlapping(*survivor, segments.first(i + 1))) {
      // The survivor may now be an earlier element; the search goes on from that one, since it is
      // the one that grows.
      if (other->p_vaddr < survivor->p_vaddr)
        std::swap(survivor, other);
      absorb(*survivor, *other);
    }
  }
}

// An entry with sections is given no physical address: the layout takes it from theirs, so that
// they are loaded where they were however large the headers in front of them become.
class segment_rewriter {
 public:
  // `has_physical_addresses` reads the member `segments_`, so that member has to stay declared
  // before the flag. The page size is kept at 1 or more because `follows` divides by it.
  segment_rewriter(const object_file& input, const object_file& output)
      : input_(input),
        header_(elf_data(input).file_header),
        segments_(elf_data(input).input.segments),
        physical_addresses_are_valid_(has_physical_addresses(segments_)),
        zero_p_paddr_(elf_hooks(input).zero_p_paddr),
        page_size_(std::max<uint64_t>(elf_hooks(output).max_page_size, 1)) {}

  // Meant to be called once, since the map is moved out at the end. The steps depend on their
  // order: addresses are completed and overlaps merged before any section is assigned.
  std::vector<elf_segment_entry> run() {
    for (elf_phdr_record& segment : segments_) {
      if (segment.p_type == PT_INTERP)
        locate_interpreter(segment);
      else if (segment.p_type == PT_GNU_RELRO)
        segment.p_type = PT_NULL;
    }
    merge_overlapping_segments(segments_);

    segment_entry_maker maker(header_);
    for (const elf_phdr_record& segment : segments_) {
      if (segment.p_type != PT_NULL)
        rewrite(segment, maker.entry_for(segment));
    }
    // Needs the complete map, because the size of the new program header table follows from its
    // length.
    unload_headers_without_room();
    return std::move(map_);
  }

 private:
  uint64_t table_size() const { return uint64_t{header_.e_phnum} * header_.e_phentsize; }

  // An interpreter segment with stored bytes but no addresses would match no section by address.
  // It takes the address of the first section stored within it, and `belongs_to_non_loadable` then
  // finds that section by its virtual address, as `p_paddr` is still 0.
  void locate_interpreter(elf_phdr_record& segment) const {
    if (segment.p_vaddr != 0 || segment.p_paddr != 0 || segment.p_memsz != 0 ||
        segment.p_filesz == 0)
      return;
    const auto name = std::ranges::find_if(input_.sections, [&](const section_record& section) {
      return section.has(CONTENTS) && section.size != 0 && is_stored_in(section, segment);
    });
    if (name != input_.sections.end())
      segment.p_vaddr = name->vma;
  }

  // One kind of address does not tell: overlays run in one place, and the load addresses of
  // reserved space are free for other sections.
  bool belongs_to(const section_record& section, const elf_phdr_record& segment) const {
    if (segment.p_type != PT_LOAD)
      return belongs_to_non_loadable(section, segment);
    return section.has(ALLOC) && contained_by_vma(section, segment) &&
           (!physical_addresses_are_valid_ || contained_by_lma(section, segment, segment.p_paddr));
  }

  void rewrite(const elf_phdr_record& segment, elf_segment_entry entry) {
    section_vector sections;
    // Sections that do not go to the output are collected too, because it matters below whether
    // the first one is among them.
    for (const section_record& section : input_.sections) {
      if (belongs_to(section, segment) && !placed_.contains(&section))
        sections.push_back(&section);
    }
    // The segment's address goes with its first section.
    const bool keeps_address = sections.empty() || sections.front()->output_section;
    // `keeps_address` has to be settled before this, while the removed sections are still in the
    // list. If the section at 0x1000 is dropped and one at 0x1400 remains, the segment goes to
    // `split` and starts at the latter's new load address.
    std::erase_if(sections, [](const section_record* section) { return !section->output_section; });
    // In a core file the section of a whole note segment must stay in front of those of its notes.
    if (input_.format != object_format::core)
      sort_by_new_load_address(sections);

    if (sections.empty()) {
      if (segment.p_type == PT_LOAD)
        oxl_report("%B: warning: Empty loadable segment detected, is this intentional ?\n", input_);
      // With no sections left, `keeps_address` means that none were found at all. A segment that
      // lost its sections does not get its old physical address back.
      if (keeps_address && physical_addresses_are_valid_)
        entry.p_paddr = segment.p_paddr;
      map_.push_back(std::move(entry));
    } else if (keeps_address) {
      fit_sections(segment, std::move(entry), sections);
    } else {
      split(segment, std::move(entry), sections, sections.front()->output_section->lma);
    }
  }

  // Without physical addresses, a section that still starts its segment is loaded where it runs.
  bool loads_at_virtual_address(const elf_phdr_record& segment, const elf_segment_entry& entry,
                                const section_record& copy) const {
    // Headers loaded in front push the first section up. With a 52-byte file header and two
    // 32-byte table entries, a segment at 0x10000 expects its first section at 0x10074.
    const uint64_t headers =
        (entry.includes_filehdr ? header_.e_ehsize : 0) + (entry.includes_phdrs ? table_size() : 0);
    return !physical_addresses_are_valid_ && !zero_p_paddr_ && segment.p_vaddr != 0 &&
           copy.lma != 0 && copy.vma == segment.p_vaddr + headers;
  }

  // Tries to keep all the sections in one entry at the segment's old address. If even one does not
  // fit, the attempt is dropped and `split` starts afresh.
  void fit_sections(const elf_phdr_record& segment, elf_segment_entry entry,
                    const section_vector& sections) {
    uint64_t base = segment.p_paddr;
    for (const section_record* section : sections) {
      section_record& copy = *section->output_section;
      // Only the first section accepted can move the base from the physical to the virtual
      // address; those after it are measured from the base then in force.
      if (entry.sections.empty() && loads_at_virtual_address(segment, entry, copy))
        base = segment.p_vaddr;
      if (!entry.sections.empty() && !can_share(segment, copy, *entry.sections.front()))
        continue;
      if (contained_by_lma(copy, segment, base) || is_core_note_of(*section, segment) ||
          (zero_p_paddr_ && contained_by_vma(copy, segment)))
        entry.sections.push_back(&copy);
    }
    // Read before the entry is cleared. It is the load address of one of `sections`, as `split`
    // requires.
    const uint64_t start =
        (entry.sections.empty() ? sections.front()->output_section : entry.sections.front())->lma;
    if (entry.sections.size() < sections.size()) {
      // The partial choice is not reused, because `split` also demands that sections follow one
      // another without a page-sized gap.
      entry.sections.clear();
      split(segment, std::move(entry), sections, start);
      return;
    }
    // Records how far above the base the first section lies: 0x200 for one loaded at 0x8200 in a
    // segment at 0x8000.
    if (physical_addresses_are_valid_ && !zero_p_paddr_ && !entry.includes_headers())
      entry.p_vaddr_offset = start - base;
    map_.push_back(std::move(entry));
  }

  // Deals the sections out to as many segments as their new load addresses need. The first of
  // those begins with the section that is loaded at `start`.
  void split(const elf_phdr_record& segment, elf_segment_entry entry, section_vector remaining,
             uint64_t start) {
    // Each round finishes one entry and leaves the rest for the next. `start` must be the load
    // address of a remaining section, so that each round takes at least one and the loop ends.
    while (true) {
      section_vector skipped;
      for (const section_record* section : remaining) {
        section_record& copy = *section->output_section;
        const bool fits =
            contained_by_lma(copy, segment, start) || is_core_note_of(*section, segment);
        if (entry.sections.empty() ? copy.lma == start
                                   : fits && follows(segment, copy, *entry.sections.back())) {
          entry.sections.push_back(&copy);
          // Keeps later segments from taking this section as well. Sections that `fit_sections`
          // keeps together are not noted, so they may also appear in a further segment.
          placed_.insert(section);
        } else {
          skipped.push_back(section);
        }
      }
      map_.push_back(std::move(entry));
      if (skipped.empty())
        return;
      remaining = std::move(skipped);
      start = remaining.front()->output_section->lma;
      // Further entries take over just the type and the flags. Any headers stay with the first
      // one, which was moved into the map.
      entry = {.p_type = segment.p_type, .p_flags = segment.p_flags};
    }
  }

  // A section may join if it does not start below the previous end and no page boundary lies
  // between the two, counting addresses rounded up to pages. With pages of 0x1000 and a previous
  // end of 0x1200, one at 0x2000 joins, as both round to page 2, while one at 0x2100 rounds to 3
  // and opens a new segment.
  bool follows(const elf_phdr_record& segment, const section_record& section,
               const section_record& previous) const {
    const auto pages = [&](uint64_t address) { return (address + page_size_ - 1) / page_size_; };
    const uint64_t previous_end = previous.lma + previous.size;
    return can_share(segment, section, previous) && section.lma >= previous_end &&
           pages(previous_end) >= pages(section.lma);
  }

  void unload_headers_without_room() {
    const uint64_t new_table_size = map_.size() * elf_class_ops::phdr_size;
    for (elf_segment_entry& entry : map_) {
      // An entry without sections is left as it is, since there is no first section to measure the
      // room against.
      if (!entry.sections.empty() &&
          !headers_fit_below(*entry.sections.front(), new_table_size, page_size_))
        entry.includes_filehdr = entry.includes_phdrs = false;
    }
  }

  const object_file& input_;
  const elf_ehdr_record& header_;
  std::vector<elf_phdr_record> segments_;
  bool physical_addresses_are_valid_;
  bool zero_p_paddr_;
  uint64_t page_size_;
  std::vector<elf_segment_entry> map_;
  std::unordered_set<const section_record*> placed_;
};

}  // namespace

// The entries keep the order of the input's program headers, and the pieces of a split segment
// stand next to one another.
std::vector<elf_segment_entry> rewrite_segment_map(const object_file& input,
                                                   const object_file& output) {
  return segment_rewriter(input, output).run();
}

}  // namespace marlkit
