/*
 * Turns section headers into sections, and records the symbol, string and version tables in the
 * file's ELF record. A header may need others first, so loading is recursive: each type's loader
 * asks for the headers it depends on, and a progress entry per header stops repeated work and
 * loops. The constructor needs the section headers to be read and their links checked. Once every
 * header is loaded, setup_sections connects what can only be resolved when all sections exist.
 */
#include "objfile/elf/read/section_loader.h"

#include <algorithm>
#include <tuple>

#include "objfile/core/error.h"
#include "objfile/elf/read/notes.h"
#include "objfile/elf/read/section_facts.h"
#include "objfile/elf/read/strings.h"
#include "objfile/elf/read/symbols.h"
#include "support/depth_guard.h"

namespace marlkit {
namespace {

// In a sound file a header depends on at most three others in a row.
constexpr int max_dependency_depth = 64;

// Tests the type ranges from the highest down, so each branch sees only its own range. Types for
// applications are reported only if allocated, and OS types only if marked as needing special
// handling. The caller refuses the header in either case.
void report_unhandled_section(const object_file& file, const elf_shdr_record& header,
                              std::string_view name) {
  const uint32_t type = header.sh_type;
  if (type >= SHT_LOUSER) {
    if (header.sh_flags & SHF_ALLOC) {
      oxl_report(
          "%B: don't know how to handle allocated, application specific section `%s' [0x%8x]", file,
          name, type);
    }
  } else if (type >= SHT_LOPROC) {
    oxl_report("%B: don't know how to handle processor specific section `%s' [0x%8x]", file, name,
               type);
  } else if (type >= SHT_LOOS) {
    if (header.sh_flags & SHF_OS_NONCONFORMING)
      oxl_report("%B: don't know how to handle OS specific section `%s' [0x%8x]", file, name, type);
  } else {
    oxl_report("%B: don't know how to handle section `%s' [0x%8x]", file, name, type);
  }
}

}  // namespace

elf_section_loader::elf_section_loader(object_file& file)
    : file_(file),
      elf_(elf_data(file)),
      groups_(file),
      progress_(elf_.section_count()),
      linked_from_(elf_.section_count()) {
  uint64_t expected_sections = 0;
  for (uint32_t index = 1; index < elf_.section_count(); ++index) {
    // Builds the reverse of sh_link, relying on links having been checked against the section
    // count. Each list is in ascending order because the indexes are visited that way; load_symtab
    // depends on this.
    if (header(index).sh_link != SHN_UNDEF)
      linked_from_[header(index).sh_link].push_back(index);
    if (header(index).holds_symbols())
      symbol_tables_.push_back(index);
    // In most files relocations attach to the sections that they apply to, and the tables of
    // symbols and their strings are the file's own.
    const uint32_t type = header(index).sh_type;
    // An estimate that only sizes the reservations, so a wrong guess costs memory or time and
    // nothing else.
    if (!header(index).holds_relocations() && !header(index).holds_symbols() && type != SHT_STRTAB)
      ++expected_sections;
  }
  reserve_room(expected_sections);
}

// The sections are made together, with their names read into the arena first: room for them all
// in one block keeps them together and leaves little of the arena unused. The file's list of
// sections, sized for them at once, need not grow as they come.
void elf_section_loader::reserve_room(uint64_t expected_sections) {
  const uint32_t names_index = elf_.file_header.e_shstrndx;
  const elf_shdr_record* names =
      names_index < elf_.section_count() ? &header(names_index) : nullptr;
  // A table that does not fit in the file adds nothing, so a corrupt size cannot make the arena
  // reserve a huge block. Names that are already read need no room either.
  const bool names_fit =
      names && range_within(names->sh_offset, names->sh_size, oxl_get_size(file_));
  const uint64_t names_size = names_fit && names->contents.empty() ? names->sh_size + 1 : 0;
  file_.sections.reserve(expected_sections);
  file_.section_arena().reserve(
      names_size + expected_sections * (sizeof(section_record) + sizeof(elf_section_record)));
}

// The headers of the file's own tables are kept by value in its ELF record.
void elf_section_loader::move_header(uint32_t index, elf_shdr_record& home) {
  // From here on the index leads to the copy. A reference taken before the move still names the
  // old header, and changes made through it are not seen by later lookups.
  home = header(index);
  elf_.section_headers[index] = &home;
}

// Safe to call repeatedly for the same header. A header that fails stays marked as started.
bool elf_section_loader::oxl_section_from_shdr(uint32_t index) {
  if (index >= elf_.section_count())
    return false;
  if (progress_[index] == progress::done)
    return true;
  // A symbol table is usable from the start. Any other header that depends on itself is wrong.
  if (progress_[index] == progress::started)
    return header(index).holds_symbols();

  // Bounds the recursion for long chains of headers that each depend on the next, which the
  // progress marks do not catch.
  const depth_guard guard(depth_, max_dependency_depth);
  const std::optional<std::string_view> name = elf_section_name(file_, header(index));
  // Marked before loading, so that a header reached again through its own dependencies is noticed
  // above.
  progress_[index] = progress::started;
  if (guard.too_deep() || !name || !load_by_type(index, *name))
    return false;
  progress_[index] = progress::done;
  return true;
}

bool elf_section_loader::load_by_type(uint32_t index, std::string_view name) {
  const elf_shdr_record& hdr = header(index);
  switch (hdr.sh_type) {
    case SHT_NULL:
    case SHT_SHLIB: return true;
    case SHT_PROGBITS:
    case SHT_NOBITS:
    case SHT_HASH:
    case SHT_NOTE:
    case SHT_INIT_ARRAY:
    case SHT_FINI_ARRAY:
    case SHT_PREINIT_ARRAY:
    case SHT_GNU_LIBLIST:
    case SHT_GNU_HASH: return make_section_from_shdr(index, name);
    case SHT_DYNAMIC: return load_dynamic(index, name);
    case SHT_SYMTAB: return load_symtab(index, name);
    case SHT_DYNSYM: return load_dynsym(index, name);
    case SHT_STRTAB: return load_strtab(index, name);
    case SHT_REL:
    case SHT_RELA: return load_relocations(index, name);
    case SHT_GROUP: return is_valid_group_header(hdr) && make_section_from_shdr(index, name);
    // Recorded for the symbol table but not presented as a section.
    case SHT_SYMTAB_SHNDX:
      elf_.symtab_shndx_section = index;
      move_header(index, elf_.symtab_shndx_hdr);
      return true;
    case SHT_GNU_verdef:
      return load_version_table(index, name, elf_.dynverdef_section, elf_.dynverdef_hdr);
    case SHT_GNU_verneed:
      return load_version_table(index, name, elf_.dynverref_section, elf_.dynverref_hdr);
    case SHT_GNU_versym:
      return hdr.sh_entsize == elf_class_ops::versym_size &&
             load_version_table(index, name, elf_.dynversym_section, elf_.dynversym_hdr);
    // The back end's attribute type is known only at run time, so it cannot be a case label. Other
    // unknown types are still tried as plain sections.
    default:
      if (hdr.sh_type == SHT_GNU_ATTRIBUTES ||
          hdr.sh_type == elf_hooks(file_).attribute_section_type)
        return load_attributes(index, name);
      if (make_section_from_shdr(index, name))
        return true;
      report_unhandled_section(file_, hdr, name);
      return false;
  }
}

// Some producers link the dynamic section to something other than its strings, which are then
// those of the dynamic symbol table.
bool elf_section_loader::load_dynamic(uint32_t index, std::string_view name) {
  if (!make_section_from_shdr(index, name))
    return false;
  // The link is changed in the header itself, so later readers of the dynamic section find the
  // right strings.
  elf_shdr_record& hdr = header(index);
  if (header(hdr.sh_link).sh_type == SHT_STRTAB)
    return true;
  // Searches the list from the constructor, since the dynamic symbol table may stand further on
  // and not be loaded yet. One that is loaded takes precedence.
  const auto first_dynsym =
      std::ranges::find(symbol_tables_, SHT_DYNSYM, [&](uint32_t i) { return header(i).sh_type; });
  if (elf_.dynsymtab_section != 0)
    hdr.sh_link = elf_.dynsymtab_hdr.sh_link;
  else if (first_dynsym != symbol_tables_.end())
    hdr.sh_link = header(*first_dynsym).sh_link;
  return true;
}

bool elf_section_loader::load_symtab(uint32_t index, std::string_view name) {
  const elf_shdr_record& hdr = header(index);
  // sh_info is one past the last local symbol, so it cannot exceed the number of entries.
  if (hdr.sh_entsize != elf_class_ops::sym_size || hdr.sh_info > hdr.entry_count())
    return false;
  elf_.symtab_section = index;
  move_header(index, elf_.symtab_hdr);
  file_.file_flags |= HAS_SYMS;
  // The table normally stays out of the list of sections. It becomes one only if a shared object
  // loads it into memory.
  const bool is_loaded = (hdr.sh_flags & SHF_ALLOC) && (file_.file_flags & DYNAMIC);
  if (is_loaded && !make_section_from_shdr(index, name))
    return false;

  // Its symbols cannot be read without their extended indexes, and group signatures are read early.
  if (elf_.symtab_shndx_section != 0 && elf_.symtab_shndx_hdr.sh_link == index)
    return true;
  std::vector<uint32_t> users = linked_from_[index];
  // Prefers an index table that follows the symbol table. For table 5 with users 2, 3, 7 and 9 the
  // order becomes 7, 9, 2, 3. It works on a copy, as the original list must stay sorted.
  std::rotate(users.begin(), std::ranges::upper_bound(users, index), users.end());
  const auto extended_indexes =
      std::ranges::find(users, SHT_SYMTAB_SHNDX, [&](uint32_t i) { return header(i).sh_type; });
  // Having no extended indexes is the usual case and a success.
  return extended_indexes == users.end() || oxl_section_from_shdr(*extended_indexes);
}

bool elf_section_loader::load_dynsym(uint32_t index, std::string_view name) {
  if (header(index).sh_entsize != elf_class_ops::sym_size)
    return false;
  elf_.dynsymtab_section = index;
  // The header is moved before the section is made, so that the section is tied to the copy in the
  // ELF record.
  move_header(index, elf_.dynsymtab_hdr);
  file_.file_flags |= HAS_SYMS;
  return make_section_from_shdr(index, name);
}

bool elf_section_loader::load_strtab(uint32_t index, std::string_view name) {
  // The table of section names is recorded without making a section of it.
  if (index == elf_.file_header.e_shstrndx) {
    elf_.shstrtab_section = index;
    move_header(index, elf_.shstrtab_hdr);
    return true;
  }
  // The comparisons below need the symbol tables that use these strings to be loaded, or their
  // sh_link would not be known yet.
  if (!load_users_of_strtab(index))
    return false;
  if (elf_.symtab_hdr.sh_link == index) {
    elf_.strtab_section = index;
    move_header(index, elf_.strtab_hdr);
    return true;
  }
  // Dynamic strings are both recorded and presented as a section, unlike the strings of the
  // ordinary symbol table.
  if (elf_.dynsymtab_hdr.sh_link == index)
    move_header(index, elf_.dynstrtab_hdr);
  return make_section_from_shdr(index, name);
}

// What a string table is depends on who links to it, which may be a header further on.
bool elf_section_loader::load_users_of_strtab(uint32_t index) {
  if (elf_.symtab_section != 0 && elf_.dynsymtab_section != 0)
    return true;
  // Stops as soon as a symbol table claims the strings. Users loaded early on the way are not
  // loaded again when their turn comes.
  for (const uint32_t user : linked_from_[index]) {
    if (elf_.symtab_hdr.sh_link == index || elf_.dynsymtab_hdr.sh_link == index)
      break;
    if (!oxl_section_from_shdr(user))
      return false;
  }
  return true;
}

bool elf_section_loader::load_relocations(uint32_t index, std::string_view name) {
  elf_shdr_record& hdr = header(index);
  const uint32_t entry_size =
      hdr.sh_type == SHT_REL ? elf_class_ops::rel_size : elf_class_ops::rela_size;
  if (hdr.sh_entsize != entry_size)
    return false;
  if (hdr.sh_link >= elf_.section_count()) {
    oxl_report("%B: invalid link %lu for reloc section %s (index %u)", file_, hdr.sh_link, name,
               index);
    return make_section_from_shdr(index, name);
  }

  // Some producers leave the link of an object's relocations wrong.
  const bool is_object = !is_linked_file(file_);
  // Corrected only if the object has exactly one symbol table, as otherwise the right one is
  // unclear.
  if (is_object && !header(hdr.sh_link).holds_symbols() && symbol_tables_.size() == 1)
    hdr.sh_link = symbol_tables_.front();
  // The symbol table has to be loaded first, because the test below compares with symtab_section,
  // which load_symtab sets.
  if (header(hdr.sh_link).holds_symbols() && !oxl_section_from_shdr(hdr.sh_link))
    return false;

  // Anything else becomes a section of its own. That includes relocations against the dynamic
  // symbol table, which are later found by going through the sections.
  const bool applies_to_a_section =
      hdr.sh_link != SHN_UNDEF && hdr.sh_link == elf_.symtab_section && hdr.sh_info != SHN_UNDEF &&
      hdr.sh_info < elf_.section_count() && !header(hdr.sh_info).holds_relocations();
  if (!applies_to_a_section)
    return make_section_from_shdr(index, name);
  // The target may come later in the table, but must exist before relocations can be attached to
  // it. A target header that makes no section, such as SHT_NULL, leads to a refusal.
  if (!oxl_section_from_shdr(hdr.sh_info))
    return false;
  section_record* target = oxl_section_from_elf_index(file_, hdr.sh_info);
  return target && attach_relocations(index, *target);
}

bool elf_section_loader::attach_relocations(uint32_t index, section_record& target) {
  elf_section_record& elf_section = elf_data(target);
  elf_shdr_record& hdr = header(index);
  // There are two slots, so a third table is refused. The slot is chosen by the count so far: a
  // first table without entries leaves the count at 0, and the next one takes its place.
  if (target.reloc_count == 0)
    elf_section.rel_hdr = &hdr;
  else if (!elf_section.rel_hdr2())
    elf_section.second_relocations(file_.section_arena()).header = &hdr;
  else
    return false;
  target.reloc_count += hdr.entry_count();
  target.flags |= RELOC;
  // A copy writes one kind, which must keep the addends of a section that has both.
  if (hdr.sh_size != 0) {
    const bool is_rela = hdr.sh_type == SHT_RELA;
    // The first table sets the kind, and a second can only turn it to RELA. REL followed by RELA
    // gives true, and so does RELA followed by REL.
    target.uses_rela = &hdr == elf_section.rel_hdr2() ? target.uses_rela || is_rela : is_rela;
  }
  file_.file_flags |= HAS_RELOC;
  return true;
}

// Sections do not share bytes, so a file cannot ask for more to be parsed than it holds.
std::optional<byte_vector> elf_section_loader::read_for_parsing(const elf_shdr_record& hdr) {
  // The total is kept across calls, for notes and attributes together. In a file of 100 bytes,
  // after one section of 60 a second of 60 is refused.
  if (!oxl_file_holds(file_, bytes_parsed_, hdr.sh_size))
    return std::nullopt;
  bytes_parsed_ += hdr.sh_size;
  return oxl_read_block(file_, hdr.sh_offset, hdr.sh_size);
}

bool elf_section_loader::load_attributes(uint32_t index, std::string_view name) {
  if (!make_section_from_shdr(index, name))
    return false;
  // Attributes that cannot be read are skipped, and the section itself remains valid.
  if (const auto contents = read_for_parsing(header(index)))
    _oxl_elf_parse_attributes(file_, *contents);
  return true;
}

bool elf_section_loader::load_version_table(uint32_t index, std::string_view name,
                                            uint32_t& recorded_index, elf_shdr_record& home) {
  recorded_index = index;
  // Copies the header without redirecting the index, unlike move_header. Changes made while the
  // section is created reach the original, not this copy.
  home = header(index);
  return make_section_from_shdr(index, name);
}

bool elf_section_loader::make_section_from_shdr(uint32_t index, std::string_view name) {
  elf_shdr_record& hdr = header(index);
  // Hands the header to the set-up of the new section, as the call below has no parameter for it.
  // It is cleared even on failure, so that no later section picks it up.
  elf_.input.header_of_next_section = &hdr;
  // The name lies in the file's table of section names, which lives as long as its sections.
  section_record* section = oxl_make_section_with_held_name(file_, name);
  elf_.input.header_of_next_section = nullptr;
  if (!section)
    return false;
  hdr.section = section;
  elf_section_record& elf_section = elf_data(*section);
  elf_section.this_idx = index;

  section->flags = section_flags_from_header(hdr, name);
  section->filepos = hdr.sh_offset;
  section->size = hdr.sh_size;
  // The alignment is kept as a power of two: 16 is stored as 4.
  section->alignment_power = oxl_log2(hdr.sh_addralign);
  section->vma = hdr.sh_addr;
  section->vma_set_by_user = true;
  // Needs the segments, so the program headers must be read before any section is made. Sections
  // that take no memory keep their plain address.
  section->lma =
      section->flags & ALLOC ? load_address_from_segments(hdr, elf_.input.segments) : hdr.sh_addr;
  if (section->flags & MERGE)
    section->entsize = hdr.sh_entsize;

  // Comes before the test for link-once names, because joining a group sets the group name that
  // the test looks at.
  if ((hdr.sh_flags & SHF_GROUP) && !join_group(index, *section))
    return false;
  if (name.starts_with(".gnu.linkonce") && !elf_section.group_name())
    section->flags |= LINK_ONCE | LINK_ONCE_DISCARD;

  // Notes that cannot be read refuse the header, while notes that are read but cannot be parsed do
  // not.
  if (hdr.sh_type == SHT_NOTE && hdr.sh_size != 0) {
    const auto notes = read_for_parsing(hdr);
    if (!notes)
      return false;
    // An object is usable without its notes.
    std::ignore = elf_parse_notes(file_, *notes, hdr.sh_offset);
  }
  return true;
}

bool elf_section_loader::join_group(uint32_t index, section_record& section) {
  if (!groups_.load())
    return false;
  elf_group_table::group* group = groups_.group_listing(index);
  // A section that claims a group which no group lists is reported and kept as an ungrouped
  // section.
  if (!group) {
    oxl_report("%B: no group info for section %A", file_, section);
    return true;
  }
  // The name is looked up for the first member that arrives and shared by the rest. If it cannot
  // be found, the section is refused.
  if (!group->name)
    group->name = group_signature(header(group->header_index));
  group->members.push_back(&section);
  elf_data(section).group_data(file_.section_arena()).name = group->name;
  return group->name.has_value();
}

std::optional<std::string_view> elf_section_loader::group_signature(const elf_shdr_record& group) {
  // The symbol table may stand after the members, so it is loaded on demand. That also fills
  // symtab_hdr, which the lookup below reads.
  if (group.sh_link >= elf_.section_count() || header(group.sh_link).sh_type != SHT_SYMTAB ||
      !oxl_section_from_shdr(group.sh_link))
    return std::nullopt;
  // Reads the single symbol whose index is in the group's sh_info; its name is the group's
  // signature.
  const auto symbols = oxl_elf_get_elf_syms(file_, elf_.symtab_hdr, 1, group.sh_info);
  if (!symbols)
    return std::nullopt;
  return oxl_elf_sym_name(file_, elf_.symtab_hdr, symbols->front());
}

bool elf_section_loader::resolve_link_order(section_record& section) {
  elf_section_record& elf_section = elf_data(section);
  const uint32_t link = elf_section.this_hdr->sh_link;
  // An unset link is tolerated with a warning, but a link to a header that has no section makes
  // the file invalid.
  if (link == SHN_UNDEF) {
    oxl_report("%B: warning: sh_link not set for section `%A'", file_, section);
    return true;
  }
  section_record* linked = oxl_section_from_elf_index(file_, link);
  if (!linked) {
    oxl_report("%B: sh_link [%d] in section `%A' is incorrect", file_, link, section);
    return false;
  }
  elf_section.set_linked_to(linked, file_.section_arena());
  return true;
}

// Goes on after a bad link so that every one is reported. Members are attached before the result
// is combined, so this happens even when a link was wrong.
bool elf_section_loader::setup_sections() {
  bool all_valid = true;
  for (section_record& section : file_.sections) {
    if (elf_data(section).this_hdr->sh_flags & SHF_LINK_ORDER)
      all_valid &= resolve_link_order(section);
  }
  return groups_.attach_members() && all_valid;
}

}  // namespace marlkit
