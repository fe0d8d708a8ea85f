/*
 * Computes where an output's segments and their bytes go, in two passes over the segment map and
 * the program headers, which match by index. The first pass reserves the headers, then lays out
 * the segments in map order behind a running file offset, padded so that offset and address agree
 * modulo the page size, and stops at the first segment that does not work out. The second pass has
 * to wait until the remaining sections also have file positions: it derives the other segments'
 * extents from those positions and from the finished loadable segments. Both write straight into
 * the file's ELF record.
 */
#include "objfile/elf/write/segment_layout.h"

#include <algorithm>

#include "objfile/elf/containment.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/write/segment_map.h"
#include "objfile/link/link_info.h"

namespace marlkit {
namespace {

// Picks the segments that place_core_note handles. They are not sorted, because their front
// section has to stay in front, and finish_non_load_segments leaves their extent alone.
bool is_core_notes(const object_file& file, uint64_t segment_type) {
  return segment_type == PT_NOTE && file.format == object_format::core;
}

// Gives a writable header even for a const section, which set_section_types relies on.
elf_shdr_record& header_of(const section_record* section) {
  return *elf_data(*section).this_hdr;
}

// Types without a name are shown relative to their reserved range, so an unnamed 0x70000005 prints
// as LOPROC+0000005. Values above PT_HIPROC belong to neither range and print as plain
// hexadecimal.
std::string segment_type_name(uint64_t type) {
  if (const std::optional<std::string_view> name = get_segment_type(type))
    return std::string(*name);
  if (type >= PT_LOPROC && type <= PT_HIPROC)
    return format("LOPROC+%7.7x", type - PT_LOPROC);
  if (type >= PT_LOOS && type < PT_LOPROC)
    return format("LOOS+%7.7x", type - PT_LOOS);
  return format("%8.8x", type);
}

void print_segment(const elf_segment_entry& entry) {
  std::string line = segment_type_name(entry.p_type) + ':';
  for (const section_record* section : entry.sections)
    format_to(line, " %s", section->name);
  print_to(stderr, "%s\n", line);
}

// Walks the segments in order, keeping the offset at which the next bytes go.
class load_layout {
 public:
  // Without D_PAGED a page is one byte, so that only the alignment of sections or a given p_align
  // can cause padding.
  explicit load_layout(object_file& file)
      : file_(file),
        elf_(elf_data(file)),
        table_size_(elf_.output.segment_map.size() * elf_class_ops::phdr_size),
        page_size_(file.has(D_PAGED) ? elf_hooks(file).max_page_size : 1) {}

  // A failure leaves the headers of earlier segments filled in and next_file_position as it was.
  // check_headers goes first because lay_out relies on headers and sections together meaning
  // PT_LOAD; check_sections needs the extent that lay_out has computed.
  bool run() {
    std::vector<elf_segment_entry>& map = elf_.output.segment_map;
    reserve_program_headers();
    for (size_t i = 0; i < map.size(); ++i) {
      elf_phdr_record& segment = elf_.program_headers[i];
      if (!check_headers(map[i], i) || !lay_out(map[i], segment) ||
          !check_sections(map[i], segment, i))
        return false;
    }
    elf_.output.next_file_position = offset_;
    return true;
  }

 private:
  // Has to run before any segment is laid out: it sizes program_headers, which run() indexes by
  // map position, and starts offset_ behind the table.
  void reserve_program_headers() {
    elf_output_state& output = elf_.output;
    elf_.file_header.e_phoff = elf_class_ops::ehdr_size;
    elf_.file_header.e_phentsize = elf_class_ops::phdr_size;
    elf_.file_header.e_phnum = output.segment_map.size();
    // A missing size, or one too small for the map, is replaced. A larger one is kept and leaves
    // records at the end of program_headers that run() does not touch.
    if (!output.program_header_size || !oxl_assert(*output.program_header_size >= table_size_))
      output.program_header_size = table_size_;
    if (!output.segment_map.empty())
      elf_.program_headers.resize(*output.program_header_size / elf_class_ops::phdr_size);

    // The last nonzero header_size decides. With a 64-byte file header and a table of 224 bytes, a
    // header_size of 320 moves offset_ from 288 to 320 and makes header_padding_ 32.
    uint64_t least_size = 0;
    for (const elf_segment_entry& entry : output.segment_map) {
      if (entry.header_size != 0)
        least_size = entry.header_size;
    }
    offset_ = std::max(elf_class_ops::ehdr_size + table_size_, least_size);
    header_padding_ = offset_ - (elf_class_ops::ehdr_size + table_size_);
  }

  // Only a loadable segment puts its sections behind the headers in the file. A script may ask
  // for the headers in another kind, and a damaged file that is copied may seem to hold them there.
  bool check_headers(const elf_segment_entry& entry, size_t index) const {
    if (!entry.includes_headers() || entry.sections.empty() || entry.p_type == PT_LOAD)
      return true;
    oxl_report("%B: segment %d cannot hold the headers with its sections, since it is not loadable",
               file_, index);
    return oxl_fail(library_error::bad_value);
  }

  bool lay_out(elf_segment_entry& entry, elf_phdr_record& segment) {
    const bool holds_core_notes = is_core_notes(file_, entry.p_type);
    if (!holds_core_notes)
      elf_sort_sections(entry.sections);
    set_addresses(entry, segment);
    set_alignment(entry, segment);
    // This comes before is_space_only is worked out, since a section without LOAD or CONTENTS may
    // only now become SHT_NOBITS.
    if (!set_section_types(entry))
      return false;

    // A segment without contents gets a fitting offset, but takes no room in the file.
    const bool has_sections_to_load = entry.p_type == PT_LOAD && !entry.sections.empty();
    const bool is_space_only =
        has_sections_to_load && std::ranges::all_of(entry.sections, [](const auto* section) {
          return header_of(section).sh_type == SHT_NOBITS;
        });
    const uint64_t bias = has_sections_to_load ? page_bias(entry, segment) : 0;
    offset_ += bias;

    // The start of the segment is measured back from offset_, so the bias has to be in it already.
    // It becomes a gap between the headers and the first section.
    if (!include_headers(entry, segment))
      return false;
    if (entry.p_type == PT_LOAD || holds_core_notes)
      begin_contents(entry, segment, is_space_only);
    for (section_record* section : entry.sections) {
      if (holds_core_notes)
        place_core_note(entry, segment, *section);
      else
        place_section(entry, segment, *section);
    }
    // Sections of type SHT_NOBITS have not moved offset_, so taking the bias back restores it for
    // the next segment, while the recorded section positions keep the padded value.
    if (is_space_only)
      offset_ -= bias;
    return true;
  }

  // Both addresses come from the front section, which is why lay_out sorts first. A p_paddr given
  // in the entry overrides the derived one.
  static void set_addresses(const elf_segment_entry& entry, elf_phdr_record& segment) {
    segment.p_type = entry.p_type;
    segment.p_flags = entry.p_flags.value_or(0);
    if (!entry.sections.empty()) {
      segment.p_vaddr = entry.sections.front()->vma - entry.p_vaddr_offset;
      segment.p_paddr = entry.sections.front()->lma - entry.p_vaddr_offset;
    }
    segment.p_paddr = entry.p_paddr.value_or(segment.p_paddr);
  }

  bool is_paged(const elf_segment_entry& entry) const {
    return entry.p_type == PT_LOAD && file_.has(D_PAGED);
  }

  // In a paged file a given p_align also becomes the page size for later loadable segments that
  // give none, and 0 is raised to 1. Elsewhere, without a given p_align, a segment with sections
  // starts at 0 and place_section raises it to the largest sh_addralign.
  void set_alignment(const elf_segment_entry& entry, elf_phdr_record& segment) {
    if (is_paged(entry)) {
      page_size_ = std::max<uint64_t>(entry.p_align.value_or(page_size_), 1);
      segment.p_align = page_size_;
    } else {
      segment.p_align =
          entry.p_align.value_or(entry.sections.empty() ? elf_class_ops::file_align : 0);
    }
  }

  bool set_section_types(const elf_segment_entry& entry) const {
    for (const section_record* section : entry.sections) {
      if (entry.p_type == PT_LOAD && !section->has(LOAD | CONTENTS))
        header_of(section).sh_type = SHT_NOBITS;
      else if (entry.p_type == PT_NOTE)
        header_of(section).sh_type = SHT_NOTE;
    }
    // A loader takes the start of PT_DYNAMIC for the dynamic table, so .dynamic has to come first
    // among several sections. A lone section passes under any name.
    if (entry.p_type == PT_DYNAMIC && entry.sections.size() > 1 &&
        entry.sections.front()->name != ".dynamic") {
      oxl_report("%B: The first section in the PT_DYNAMIC segment is not the .dynamic section",
                 file_);
      return oxl_fail(library_error::bad_value);
    }
    return true;
  }

  // With pages of 0x1000, a first section at 0x401234 and offset_ at 0x1f0, the bias is 0x44: the
  // contents begin at 0x234, and the low twelve bits agree, as mapping a file by pages demands.
  // Unless p_align is given, a section that wants more than a page raises the modulus for the
  // whole segment.
  uint64_t page_bias(const elf_segment_entry& entry, const elf_phdr_record& segment) const {
    uint64_t alignment = segment.p_align;
    if (!entry.p_align) {
      alignment = page_size_;
      for (const section_record* section : entry.sections)
        alignment = std::max(alignment, header_of(section).sh_addralign);
    }
    return vma_page_aligned_bias(entry.sections.front()->vma, offset_, alignment);
  }

  // A segment that holds the headers begins with them, below its first section.
  bool include_headers(const elf_segment_entry& entry, elf_phdr_record& segment) const {
    if (!entry.includes_headers())
      return true;
    if (!entry.p_flags)
      segment.p_flags |= PF_R;
    if (entry.includes_filehdr)
      segment.p_filesz = elf_class_ops::ehdr_size;
    else
      segment.p_offset = elf_class_ops::ehdr_size;
    // The padding counts only when sections follow, so that a PT_PHDR entry describes just the
    // table.
    if (entry.includes_phdrs)
      segment.p_filesz += table_size_ + (entry.sections.empty() ? 0 : header_padding_);
    segment.p_memsz = segment.p_filesz;
    if (entry.sections.empty())
      return true;

    // At this point p_vaddr still follows the first section. If it were below offset_, the
    // subtraction further down would wrap around: headers that reach to 0x200 have no room below a
    // section at 0x100.
    if (entry.includes_filehdr && segment.p_vaddr < offset_) {
      oxl_report("%B: Not enough room for program headers, try linking with -N", file_);
      return oxl_fail(library_error::bad_value);
    }
    // Moves the start from the first section down to the headers. With offset_ at 0x200 and
    // p_offset 0, a first section at 0x400200 makes the segment start at 0x400000. A given
    // physical address is taken as the start and stays.
    segment.p_vaddr -= offset_ - segment.p_offset;
    if (!entry.p_paddr)
      segment.p_paddr -= offset_ - segment.p_offset;
    return true;
  }

  void begin_contents(const elf_segment_entry& entry, elf_phdr_record& segment,
                      bool is_space_only) const {
    if (!entry.includes_headers()) {
      segment.p_offset = offset_;
      return;
    }
    // The segment already spans the headers and now grows up to offset_. If they end at 0x120 and
    // the contents begin at 0x200, both sizes grow by 0xe0, and advance_to finds no gap before a
    // section at p_vaddr + 0x200. Without stored contents only the memory size grows.
    const uint64_t gap = offset_ - (segment.p_offset + segment.p_filesz);
    segment.p_memsz += gap;
    if (!is_space_only)
      segment.p_filesz += gap;
  }

  // Grows the segment up to the section's address. What is skipped in the file is never written,
  // and so reads as zeros.
  void advance_to(section_record& section, elf_phdr_record& segment) {
    // Reading the unsigned difference as signed turns an overlap into a negative gap. It is
    // reported but does not stop the layout; the section then goes to the current end of the
    // segment.
    const auto gap = static_cast<int64_t>(section.vma - (segment.p_vaddr + segment.p_memsz));
    if (gap < 0)
      oxl_report("%B: section %A vma 0x%lx overlaps previous sections", file_, section,
                 section.vma);
    else
      segment.p_memsz += gap;
    // Replaces the section's own load address, so that it stays in step with p_paddr.
    section.lma = segment.p_paddr + segment.p_memsz;
    // Before stored bytes, the file has to catch up with memory. If the segment has 0x100 bytes in
    // the file and a reserved section took memory to 0x140, offset_ and p_filesz both move on by
    // 0x40.
    if (header_of(&section).sh_type != SHT_NOBITS && segment.p_filesz < segment.p_memsz) {
      offset_ += segment.p_memsz - segment.p_filesz;
      segment.p_filesz = segment.p_memsz;
    }
  }

  void place_section(const elf_segment_entry& entry, elf_phdr_record& segment,
                     section_record& section) {
    elf_shdr_record& header = header_of(&section);
    const bool is_stored = header.sh_type != SHT_NOBITS;
    // Thread-local space without contents counts in PT_TLS, but takes no addresses in a loadable
    // segment, where the next section may begin at the same address.
    const bool takes_memory =
        (header.sh_flags & SHF_ALLOC) && (!header.is_tls_nobits() || entry.p_type == PT_TLS);
    if ((entry.p_type == PT_LOAD || entry.p_type == PT_TLS) && (is_stored || takes_memory))
      advance_to(section, segment);
    if (entry.p_type == PT_LOAD) {
      // A section that stores nothing still gets the current position, which cover_sections
      // measures with.
      header.sh_offset = section.filepos = offset_;
      offset_ += is_stored ? header.sh_size : 0;
    }
    // Outside PT_LOAD this sum is provisional: cover_sections replaces p_filesz with the span from
    // first to last section, while p_memsz stays as built here.
    if (is_stored)
      segment.p_filesz += header.sh_size;
    if (takes_memory)
      segment.p_memsz += header.sh_size;
    if (!entry.p_align && !is_paged(entry))
      segment.p_align = std::max(segment.p_align, header.sh_addralign);
    add_permissions(entry, segment, header);
  }

  // The first section holds all the notes. The others only present parts of them.
  void place_core_note(const elf_segment_entry& entry, elf_phdr_record& segment,
                       section_record& section) {
    // These cleared positions are why cover_sections must not handle core notes: with a last
    // filepos of 0 its subtraction would wrap.
    if (&section != entry.sections.front()) {
      section.filepos = 0;
      section.size = 0;
      section.flags = 0;
      return;
    }
    elf_shdr_record& header = header_of(&section);
    header.sh_offset = section.filepos = offset_;
    offset_ += header.sh_size;
    segment.p_filesz = header.sh_size;
    segment.p_memsz = 0;
    segment.p_align = 1;
    add_permissions(entry, segment, header);
  }

  // Called section by section, so the segment ends up with the union of what its sections need.
  // Flags given in the entry are final, which keeps a mapped PT_TLS read-only even though its
  // sections are writable.
  static void add_permissions(const elf_segment_entry& entry, elf_phdr_record& segment,
                              const elf_shdr_record& header) {
    if (entry.p_flags)
      return;
    segment.p_flags |= PF_R;
    if (header.sh_flags & SHF_EXECINSTR)
      segment.p_flags |= PF_X;
    if (header.sh_flags & SHF_WRITE)
      segment.p_flags |= PF_W;
  }

  // Compares nonempty sections with the finished extent, since advance_to only reports an overlap
  // and goes on.
  bool check_sections(const elf_segment_entry& entry, const elf_phdr_record& segment,
                      size_t index) const {
    if (entry.p_type != PT_LOAD || file_.format == object_format::core)
      return true;
    for (const section_record* section : entry.sections) {
      const elf_shdr_record& header = header_of(section);
      if (header.sh_size != 0 && !section_fits_segment(header, segment)) {
        oxl_report("%B: section `%A' can't be allocated in segment %d", file_, *section, index);
        print_segment(entry);
        return oxl_fail(library_error::bad_value);
      }
    }
    return true;
  }

  object_file& file_;
  elf_file_record& elf_;
  // What the map's entries need, which can be less than the recorded program_header_size.
  uint64_t table_size_;
  uint64_t page_size_;
  // What a given header_size adds behind the table, else 0.
  uint64_t header_padding_ = 0;
  uint64_t offset_ = 0;
};

// The read-only start of a writable segment. Without such a segment the header becomes PT_NULL.
elf_phdr_record relro_segment(const elf_segment_entry& entry, const elf_phdr_record& planned,
                              std::span<const elf_phdr_record> segments,
                              const link_info_record* link) {
  // In a link, the host has to start inside the range to protect, and its stored bytes have to
  // reach the end of that range. Without a link there is no range, and the physical address that
  // set_addresses put into the planned header finds the host.
  const auto host = std::ranges::find_if(segments, [&](const elf_phdr_record& load) {
    if (load.p_type != PT_LOAD)
      return false;
    if (!link)
      return load.p_paddr == planned.p_paddr;
    return link->relro_start <= load.p_vaddr && load.p_vaddr < link->relro_end &&
           load.p_vaddr + load.p_filesz >= link->relro_end;
  });
  if (host == segments.end())
    return {};
  if (!link && !entry.p_size)
    _oxl_abort();
  elf_phdr_record relro = *host;
  relro.p_type = PT_GNU_RELRO;
  // The protected part runs from the host's start: with p_vaddr 0x3e00 and relro_end 0x4000 it is
  // 0x200 bytes long.
  relro.p_filesz = relro.p_memsz = link ? link->relro_end - host->p_vaddr : *entry.p_size;
  relro.p_align = 1;
  relro.p_flags &= ~uint64_t{PF_W};
  return relro;
}

// Measures by file positions, so gaps between sections are included. With .tdata of 0x10 bytes at
// 0x2000 and .tbss at 0x2010, p_filesz is 0x10, as the last section stores nothing.
void cover_sections(const elf_segment_entry& entry, elf_phdr_record& segment) {
  const section_record* last = entry.sections.back();
  segment.p_offset = entry.sections.front()->filepos;
  segment.p_filesz = last->filepos - segment.p_offset;
  if (header_of(last).sh_type != SHT_NOBITS)
    segment.p_filesz += last->size;
}

struct address_pair {
  uint64_t virtual_address = 0;
  uint64_t physical_address = 0;
};

struct header_addresses {
  address_pair file_header;
  address_pair program_headers;
};

// Where the loadable segments put the headers in memory.
header_addresses find_header_addresses(const object_file& file) {
  const elf_file_record& elf = elf_data(file);
  // If no loadable segment holds the table, its virtual address is taken to be one page plus the
  // file header, and its physical address 0.
  header_addresses found{
      .file_header = {},
      .program_headers = {elf_hooks(file).max_page_size + elf_class_ops::ehdr_size}};
  for (size_t i = 0; i < elf.output.segment_map.size(); ++i) {
    const elf_segment_entry& entry = elf.output.segment_map[i];
    const elf_phdr_record& segment = elf.program_headers[i];
    if (entry.p_type != PT_LOAD)
      continue;
    // Behind a 64-byte file header, a segment at 0x400000 has the table at 0x400040. If several
    // segments hold headers, the last one counts.
    const uint64_t skipped = entry.includes_filehdr ? elf_class_ops::ehdr_size : 0;
    if (entry.includes_filehdr)
      found.file_header = {segment.p_vaddr, segment.p_paddr};
    if (entry.includes_phdrs)
      found.program_headers = {segment.p_vaddr + skipped, segment.p_paddr + skipped};
  }
  return found;
}

}  // namespace

// include_headers lowers both addresses by this offset, so neither may be smaller. With pages of
// 0x1000 and 0x120 bytes of headers, a section at 0x1200 needs 0x200 and fits; one at 0x10 would
// need 0x1010 and does not.
bool headers_fit_below(const section_record& first, uint64_t table_size, uint64_t page_size) {
  const uint64_t headers = elf_class_ops::ehdr_size + table_size;
  const uint64_t offset = headers + vma_page_aligned_bias(first.vma, headers, page_size);
  return offset <= std::min(first.vma, first.lma);
}

// Needs a finished segment map, whose section lists it may reorder.
bool assign_file_positions_for_load_sections(object_file& file) {
  return load_layout(file).run();
}

// Reads header addresses and the relro host from the loadable segments, so their layout has to be
// done. Entries with neither sections nor headers, such as PT_GNU_STACK, keep what lay_out gave
// them.
void finish_non_load_segments(object_file& file, const link_info_record* link) {
  elf_file_record& elf = elf_data(file);
  const header_addresses headers = find_header_addresses(file);
  for (size_t i = 0; i < elf.output.segment_map.size(); ++i) {
    const elf_segment_entry& entry = elf.output.segment_map[i];
    elf_phdr_record& segment = elf.program_headers[i];
    if (entry.p_type == PT_GNU_RELRO) {
      // It takes all from the loadable segment that it protects, even where a damaged file that
      // is copied seemed to begin it with the headers.
      segment = relro_segment(entry, segment, elf.program_headers, link);
    } else if (!entry.sections.empty()) {
      if (entry.p_type != PT_LOAD && !is_core_notes(file, entry.p_type))
        cover_sections(entry, segment);
    } else if (entry.includes_headers()) {
      // For PT_PHDR, lay_out could set only offset and size; the address depends on the loadable
      // segment that holds the table.
      const address_pair& start =
          entry.includes_filehdr ? headers.file_header : headers.program_headers;
      segment.p_vaddr = start.virtual_address;
      segment.p_paddr = entry.p_paddr.value_or(start.physical_address);
    }
  }
}

}  // namespace marlkit
