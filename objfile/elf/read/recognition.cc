/*
 * Decides whether a file is an ELF object or core file for its current target, filling the file's
 * ELF record on the way. Both entry points store the file header first, check it against the
 * target's hooks, and then read the tables that it points to. The steps share that stored header,
 * which is corrected in place, so a later step relies on the counts that an earlier one repaired.
 * For objects the section headers come first, then the program headers, then the sections; for
 * core files the sections are made from the program headers.
 */
#include "objfile/elf/read/recognition.h"

#include <algorithm>

#include "objfile/core/target_choice.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/read/section_loader.h"
#include "objfile/elf/read/segment_sections.h"
#include "objfile/elf/target_base.h"

namespace marlkit {
namespace {

// Bounds a count that may come from section header 0, before it is multiplied into the size of a
// table to read.
constexpr uint32_t max_section_count = 53687091;
constexpr uint32_t max_core_segment_count = 0x3ffffff;

// Returns false, so that a check can end in "|| refuse()" and set the error only when it fails.
bool refuse() {
  return oxl_fail(library_error::wrong_format);
}

// Gives the file an ELF record that holds its header.
bool read_file_header(object_file& file) {
  std::array<uint8_t, elf_class_ops::ehdr_size> stored{};
  // A real I/O error is kept for the caller. Other failures, such as a file shorter than the
  // header, only mean that this is not such a file.
  if (!oxl_read_at(file, 0, stored))
    return oxl_get_error() == library_error::system_call ? false : refuse();
  const elf_ehdr_record header = elf_class(file).swap_ehdr_in(stored.data());
  // The identity is checked before the ELF record is allocated, so a file refused here gets none.
  if (!has_elf32_identity(header, file.header_order()))
    return refuse();
  oxl_elf_allocate_object(file);
  elf_data(file).file_header = header;
  return true;
}

// The generic back end only takes the machines that no other serves.
bool owns_machine(const elf_target_hooks& hooks, uint16_t machine) {
  if (hooks.serves_machine(machine))
    return true;
  // A back end with a machine of its own stops here. The one with EM_NONE asks the other targets,
  // and those without ELF hooks are passed over.
  return hooks.machine == EM_NONE && !oxl_search_for_target([&](const target_vector& target) {
           const elf_target_hooks* other = elf_hooks_of(&target);
           return other && other->serves_machine(machine);
         });
}

// A back end that names no OS ABI takes those that no other back end for the machine names.
bool owns_osabi(const object_file& file, const elf_ehdr_record& header) {
  // For a file with OS ABI 9, a back end that names 9 takes it and one that names 3 does not. One
  // that names none takes it only if no target of the same byte order and machine names 9. The
  // generic back end takes any value.
  const elf_target_hooks& hooks = elf_hooks(file);
  const uint8_t osabi = header.e_ident[EI_OSABI];
  if (hooks.machine == EM_NONE || hooks.osabi == osabi)
    return true;
  return hooks.osabi == ELFOSABI_NONE && !oxl_search_for_target([&](const target_vector& target) {
           const elf_target_hooks* other = elf_hooks_of(&target);
           return other && target.header_order == file.header_order() && other->osabi == osabi &&
                  other->serves_machine(header.e_machine);
         });
}

// The generic back end goes on even when its architecture cannot be set; for the others that is a
// failure.
bool set_architecture(object_file& file) {
  const elf_target_hooks& hooks = elf_hooks(file);
  return oxl_default_set_arch_mach(file, hooks.arch, default_machine) || hooks.machine == EM_NONE;
}

// Uses only e_shoff, so it works before the number of sections is known.
std::optional<elf_shdr_record> read_first_section_header(object_file& file) {
  std::array<uint8_t, elf_class_ops::shdr_size> stored{};
  if (!oxl_read_at(file, elf_data(file).file_header.e_shoff, stored))
    return std::nullopt;
  return elf_class(file).swap_shdr_in(stored.data());
}

// Needs e_phnum to be final. No program headers is a success that leaves both lists empty.
bool read_program_headers(object_file& file) {
  elf_file_record& elf = elf_data(file);
  const uint64_t count = elf.file_header.e_phnum;
  if (count == 0)
    return true;
  const auto table =
      oxl_read_block(file, elf.file_header.e_phoff, count * elf_class_ops::phdr_size);
  if (!table)
    return false;
  const elf_class_ops ops = elf_class(file);
  for (size_t offset = 0; offset < table->size(); offset += elf_class_ops::phdr_size)
    elf.program_headers.push_back(ops.swap_phdr_in(&(*table)[offset]));
  // The hook is handed this copy together with the stored section headers, which must have been
  // read by now for an object. Load addresses are later worked out from the copy, not from
  // program_headers.
  elf.input.segments = elf.program_headers;
  elf_hooks(file).restore_program_headers(elf.input.segments, elf.input.stored_headers);
  return true;
}

// Core files are left to the other entry point. A relocatable object must have section headers. An
// e_shnum of 0 beside a nonzero e_shoff is let through, because the real count may be in section
// header 0.
bool is_plausible_object(const elf_ehdr_record& header) {
  if (header.e_ident[EI_VERSION] != EV_CURRENT || header.e_type == ET_CORE)
    return false;
  if (header.e_shoff == 0)
    return header.e_type != ET_REL && header.e_shnum == 0;
  return header.e_shnum == 0 || header.e_shentsize == elf_class_ops::shdr_size;
}

// D_PAGED is provisional: reading the section headers may clear it again, so this has to run
// before that.
void set_file_flags(object_file& file, const elf_ehdr_record& header) {
  if (header.e_type == ET_EXEC)
    file.file_flags |= EXEC_P;
  if (header.e_type == ET_DYN)
    file.file_flags |= DYNAMIC;
  if (header.e_phnum != 0)
    file.file_flags |= D_PAGED;
}

// Counts too large for the file header are found in section header 0.
bool read_extended_counts(object_file& file, elf_ehdr_record& header) {
  const std::optional<elf_shdr_record> first = read_first_section_header(file);
  if (!first)
    return false;
  // With 70000 sections the file header stores 0 and sh_size of section header 0 holds 70000. The
  // fields are replaced in the stored file header, so all later code sees the true counts.
  if (header.e_shnum == 0)
    header.e_shnum = first->sh_size;
  if (header.e_shstrndx == stored_shn_xindex)
    header.e_shstrndx = first->sh_link;
  if (header.e_phnum == PN_XNUM && first->sh_info != 0)
    header.e_phnum = first->sh_info;
  // A count that is still 0 after the correction is refused too, since e_shoff promised a table.
  return (header.e_shnum != 0 && header.e_shnum <= max_section_count) || refuse();
}

// The section loader uses sh_link as an index without checking it again. For other kinds of header
// sh_info is not a section index, as in a symbol table, where it counts symbols, so it is not
// tested there.
bool has_valid_links(const elf_shdr_record& header, uint32_t count) {
  const bool info_is_link = (header.sh_flags & SHF_INFO_LINK) || header.holds_relocations();
  return header.sh_link < count && (!info_is_link || header.sh_info < count);
}

bool can_be_paged_in(const elf_shdr_record& header, uint64_t page_size) {
  const bool is_loaded =
      header.sh_size != 0 && (header.sh_flags & SHF_ALLOC) && header.sh_type != SHT_NOBITS;
  // Mapping a page needs address and file offset to agree within the page. With 0x1000-byte pages,
  // address 0x8134 and offset 0x134 differ by 0x8000 and pass; offset 0x200 leaves 0x7f34 and
  // fails.
  return !is_loaded || (header.sh_addr - header.sh_offset) % page_size == 0;
}

bool read_section_headers(object_file& file) {
  elf_file_record& elf = elf_data(file);
  elf_ehdr_record& header = elf.file_header;
  // A file without section headers is accepted if it names no string table either; its list of
  // sections then stays empty.
  if (header.e_shoff == 0)
    return header.e_shstrndx == SHN_UNDEF || refuse();
  if (!read_extended_counts(file, header))
    return false;
  const uint64_t count = header.e_shnum;
  const auto table = oxl_read_block(file, header.e_shoff, count * elf_class_ops::shdr_size);
  if (!table)
    return false;

  const elf_class_ops ops = elf_class(file);
  // Sized once, before any pointer is taken: section_headers points into this vector, and growing
  // it later would leave those pointers dangling.
  elf.input.stored_headers.resize(count);
  elf.section_headers.reserve(count);
  for (size_t index = 0; index < count; ++index) {
    elf_shdr_record& section = elf.input.stored_headers[index];
    section = ops.swap_shdr_in(&(*table)[index * elf_class_ops::shdr_size]);
    elf.section_headers.push_back(&section);
    // Header 0 may carry the extended counts in its link and info fields, which would fail as
    // section indexes.
    if (index == 0)
      continue;
    if (!has_valid_links(section, count))
      return refuse();
    // One loaded section out of step with its file offset is enough to clear the flag for the
    // whole file.
    if (!can_be_paged_in(section, elf_hooks(file).min_page_size))
      file.file_flags &= ~D_PAGED;
  }
  // A bad index costs the file its sections but not its recognition, because make_sections does
  // nothing for SHN_UNDEF.
  if (header.e_shstrndx >= count) {
    header.e_shstrndx = SHN_UNDEF;
    oxl_report("warning: %s has a corrupt string table index - ignoring", file.file_name);
  }
  return true;
}

bool make_sections(object_file& file) {
  const elf_file_record& elf = elf_data(file);
  if (elf.file_header.e_shstrndx == SHN_UNDEF)
    return true;
  // Stands for every refusal that does not give a reason of its own.
  oxl_set_error(library_error::wrong_format);
  // Loading a header may load others that it depends on, further on in the table. The loop visits
  // those again, and the loader returns at once for them.
  elf_section_loader loader(file);
  for (uint32_t index = 1; index < elf.section_count(); ++index) {
    if (!loader.oxl_section_from_shdr(index))
      return false;
  }
  // Done last, since link order and groups refer to sections by index, and any of them may come
  // later in the table.
  return loader.setup_sections() || refuse();
}

// Relocations that are presented as a section go with the debugging section that they apply to.
void mark_debugging_relocations(object_file& file) {
  // Needs the flags of all sections to be set, as the target may follow its relocations. A header
  // whose sh_info has no section is left as it is.
  for (section_record& section : file.sections) {
    const elf_shdr_record& header = *elf_data(section).this_hdr;
    if (!header.holds_relocations())
      continue;
    if (const section_record* target = oxl_section_from_elf_index(file, header.sh_info))
      section.flags |= target->flags & DEBUGGING;
  }
}

// Corrects only the segment count, as core files are described by their segments here. Without
// section headers, or with 0 in sh_info, PN_XNUM is taken as the count itself.
bool read_core_segments(object_file& file, elf_ehdr_record& header) {
  if (header.e_shoff != 0 && header.e_phnum == PN_XNUM) {
    const std::optional<elf_shdr_record> first = read_first_section_header(file);
    if (!first)
      return false;
    if (first->sh_info != 0)
      header.e_phnum = first->sh_info;
  }
  return header.e_phnum > max_core_segment_count ? refuse() : read_program_headers(file);
}

// Note segments do not share bytes, so together they fit in the file.
bool notes_fit_file(object_file& file) {
  // Adding up the sizes catches headers that fit one by one but name the same bytes: three notes
  // of 40 bytes cannot all lie in a file of 100.
  uint64_t size = 0;
  for (const elf_phdr_record& segment : elf_data(file).program_headers) {
    if (segment.p_type == PT_NOTE)
      size += segment.p_filesz;
  }
  return oxl_file_holds(file, 0, size);
}

// Only warns, so a cut-off core file stays usable. A segment at 0x1000 with 0x500 bytes needs
// 0x1500 bytes of file. Segments without file bytes do not count, and a file size of 0 gives no
// warning.
void warn_if_truncated(object_file& file) {
  uint64_t expected = 0;
  for (const elf_phdr_record& segment : elf_data(file).program_headers) {
    if (segment.p_filesz != 0)
      expected = std::max(expected, segment.p_offset + segment.p_filesz);
  }
  const uint64_t found = oxl_get_size(file);
  if (found != 0 && found < expected) {
    oxl_report("Warning: %B is truncated: expected core file size >= %lu, found: %lu.", file,
               expected, found);
  }
}

}  // namespace

bool has_elf32_identity(const elf_ehdr_record& header, byte_order order) {
  return std::equal(elf_magic.begin(), elf_magic.end(), header.e_ident.begin()) &&
         header.e_ident[EI_CLASS] == ELFCLASS32 &&
         header.e_ident[EI_DATA] == (order == byte_order::big ? ELFDATA2MSB : ELFDATA2LSB);
}

// Fails with the ELF record already filled in part if a step after the file header refuses.
bool oxl_elf32_object_p(object_file& file) {
  if (!read_file_header(file))
    return false;
  const elf_target_hooks& hooks = elf_hooks(file);
  const elf_ehdr_record& header = elf_data(file).file_header;
  if (!is_plausible_object(header) || !owns_machine(hooks, header.e_machine) ||
      !owns_osabi(file, header))
    return refuse();
  set_file_flags(file, header);
  // The order matters. Section header 0 may hold the true number of program headers, and the
  // sections take their load addresses from the segments.
  if (!set_architecture(file) || !read_section_headers(file) || !read_program_headers(file) ||
      !make_sections(file))
    return false;
  // The back end has the last word, and can look at the sections because they exist by now.
  if (!hooks.accept_object(file))
    return refuse();
  file.start_address = header.e_entry;
  mark_debugging_relocations(file);
  return true;
}

// Unlike for objects, the back end is asked before any section is made.
bool oxl_elf32_core_file_p(object_file& file) {
  if (!read_file_header(file))
    return false;
  const elf_target_hooks& hooks = elf_hooks(file);
  elf_file_record& elf = elf_data(file);
  elf_ehdr_record& header = elf.file_header;
  if (!owns_machine(hooks, header.e_machine) || header.e_type != ET_CORE || header.e_phoff == 0 ||
      header.e_phentsize != elf_class_ops::phdr_size)
    return refuse();
  if (!read_core_segments(file, header) || !notes_fit_file(file) || !set_architecture(file))
    return false;
  if (!hooks.accept_object(file))
    return refuse();
  // The reason reported if a segment is refused below without an error of its own.
  oxl_set_error(library_error::wrong_format);
  for (uint32_t index = 0; index < elf.program_headers.size(); ++index) {
    if (!oxl_section_from_phdr(file, elf.program_headers[index], index))
      return false;
  }
  warn_if_truncated(file);
  file.start_address = header.e_entry;
  return true;
}

}  // namespace marlkit
