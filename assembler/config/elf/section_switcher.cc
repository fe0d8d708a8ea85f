/*
 * Turns a section_request into the current section and keeps what .previous and .popsection need.
 * A request is first matched by name and group; a new section is then set up from it, while a
 * known one keeps its attributes and is only checked against it. The library's table of special
 * sections corrects the request before either step. The output's list of sections,
 * by_name_and_group_ and grouped_ have to agree, so a new section is entered in them as it is
 * made.
 */
#include "assembler/config/elf/section_switcher.h"

#include <utility>

#include "assembler/directives/directive_group.h"
#include "objfile/elf/file_record.h"

namespace marlkit::qs {
namespace {

// The ELF flags that have a library flag of the same meaning.
constexpr std::pair<uint64_t, section_flags> matching_flags[] = {
    {SHF_ALLOC, ALLOC},     {SHF_EXECINSTR, CODE},   {SHF_MERGE, MERGE},
    {SHF_STRINGS, STRINGS}, {SHF_TLS, THREAD_LOCAL},
};

// Those in which a second mention of a section must agree with the first.
constexpr section_flags compared_flags = ALLOC | LOAD | READONLY | CODE | EXCLUDE | SORT_ENTRIES |
                                         LINK_ONCE | MERGE | STRINGS | THREAD_LOCAL;

// Allocated, executable progbits without SHF_WRITE become RELOC, ALLOC, CODE, READONLY and LOAD. A
// nobits section gets no LOAD, having nothing in the file to load.
section_flags library_flags(const section_request& request) {
  section_flags flags = RELOC;
  for (auto [elf_flag, library_flag] : matching_flags) {
    if (request.flags & elf_flag)
      flags |= library_flag;
  }
  if (!(request.flags & SHF_WRITE))
    flags |= READONLY;
  if ((request.flags & SHF_ALLOC) && request.type != SHT_NOBITS)
    flags |= LOAD;
  if (request.link_once)
    flags |= LINK_ONCE | LINK_ONCE_DISCARD;
  return flags;
}

// The standard sections get their type from their flags only when they are written.
uint32_t elf_type_of(const section_record& section) {
  uint32_t type = elf_data(section).this_hdr->sh_type;
  return type != SHT_NULL ? type : oxl_elf_get_default_section_type(section.flags);
}

bool is_array_of_functions(uint32_t type) {
  return type == SHT_INIT_ARRAY || type == SHT_FINI_ARRAY || type == SHT_PREINIT_ARRAY;
}

// Whether the request has no flags beyond the usual ones, but for those that are often added.
bool has_usual_flags(const section_request& request, const elf_special_section& special) {
  // A note may be allocated or executable, though not both, without counting as unusual.
  if (special.type == SHT_NOTE && (request.flags == SHF_ALLOC || request.flags == SHF_EXECINSTR))
    return true;
  uint64_t usual = special.flags;
  // A longer name that continues the prefix with a dot may also hold mergeable data or strings.
  if (special.continuation == name_continuation::dot && request.name.size() > special.prefix.size())
    usual |= SHF_MERGE | SHF_STRINGS;
  return (request.flags & ~usual) == 0;
}

bool is_known_exception(const section_request& request) {
  const std::string& name = request.name;
  if (request.flags == SHF_ALLOC)
    return name == ".interp" || name == ".strtab" || name == ".symtab";
  return request.flags == SHF_EXECINSTR && name == ".note.GNU-stack";
}

// The name, and for a grouped section a NUL and the group's name: no name holds a NUL.
std::string key_of(const section_request& request) {
  return request.group ? request.name + '\0' + *request.group : request.name;
}

}  // namespace

// The reverse of library_flags for type, write access and the matching flags; the group and
// link_once are left unset.
section_request describe_section(const section_record& section) {
  section_request request{.name = std::string(section.name),
                          .type = elf_type_of(section),
                          .flags = section.has(READONLY) ? 0 : SHF_WRITE,
                          .entity_size = section.entsize};
  for (auto [elf_flag, library_flag] : matching_flags) {
    if (section.has(library_flag))
      request.flags |= elf_flag;
  }
  return request;
}

// The oldest section of a name is nearly always the one asked for, and needs no table of its own:
// only where it or the request has a group are the sections of the name and group looked up.
section_record* section_switcher::known_section(const section_request& request) {
  section_record* oldest = oxl_get_section_by_name(output_, request.name);
  // If neither side has a group, the oldest section is the answer, and none at all means that the
  // name is new.
  if (!oldest || (!request.group && !elf_data(*oldest).group_name()))
    return oldest;
  if (section_record* const* known = by_name_and_group_.find(key_of(request)))
    return *known;
  // remember enters grouped sections under both names, so a miss means that this group has no such
  // section yet.
  if (request.group)
    return nullptr;
  // The oldest section has a group but the request has none, so a later namesake without one is
  // sought, and kept to spare the next search.
  section_record* ungrouped = oxl_get_section_by_name_if(
      output_, request.name,
      [](section_record& namesake) { return !elf_data(namesake).group_name(); });
  if (ungrouped)
    by_name_and_group_.try_emplace(ungrouped->name, ungrouped);
  return ungrouped;
}

void section_switcher::remember(section_record& made, const section_request& request) {
  // The combined key is a temporary and the table holds views, so the key is copied. A lone name
  // can be viewed in the section itself, and needs an entry only if an older namesake hides it.
  if (request.group)
    by_name_and_group_.try_emplace(keys_.copy(key_of(request)), &made);
  else if (oxl_get_section_by_name(output_, made.name) != &made)
    by_name_and_group_.try_emplace(made.name, &made);
}

section_record& section_switcher::obj_elf_change_section(section_request request) {
  // This must come first, while the section being left is still the current one.
  remember_as_previous();
  section_record* known = known_section(request);
  const bool is_new = known == nullptr;
  if (is_new) {
    // Forced, because a namesake in another group may exist and must not be reused.
    known = &sections_.subseg_force_new(request.name);
    remember(*known, request);
  } else {
    sections_.subseg_set(*known, 0);
  }
  section_record& section = *known;

  if (const elf_special_section* special = _oxl_elf_get_sec_type_attr(output_, section)) {
    // The type is corrected for known sections too, so that check_against compares the corrected
    // one; flags matter only to a new section.
    apply_special_type(request, *special, is_new);
    if (is_new)
      apply_special_flags(request, *special);
  }
  if (is_new)
    set_up(section, request);
  else
    check_against(section, request);
  return section;
}

void section_switcher::apply_special_type(section_request& request,
                                          const elf_special_section& special, bool is_new) {
  if (request.type == SHT_NULL || request.type == special.type) {
    // A known section, or one that holds an array of functions, takes the special type whatever
    // was asked. A new one of another kind keeps the requested type, with a warning unless the
    // special type is a note.
    request.type = special.type;
  } else if (!is_new || is_array_of_functions(special.type)) {
    diag_.warn("ignoring incorrect section type for %s", request.name);
    request.type = special.type;
  } else if (special.type != SHT_NOTE) {
    diag_.warn("setting incorrect section type for %s", request.name);
  }
}

void section_switcher::apply_special_flags(section_request& request,
                                           const elf_special_section& special) {
  // The special flags are added only to a request that asks for nothing unusual; otherwise its own
  // flags stand, and grouped sections get no warning.
  if (has_usual_flags(request, special))
    request.flags |= special.flags;
  else if (!request.group && !is_known_exception(request))
    diag_.warn("setting incorrect section attributes for %s", request.name);
}

void section_switcher::set_up(section_record& section, const section_request& request) {
  section.flags = library_flags(request);
  if (section.has(MERGE))
    section.entsize = request.entity_size;

  elf_section_record& elf = elf_data(section);
  elf.this_hdr->sh_type =
      request.type != SHT_NULL ? request.type : oxl_elf_get_default_section_type(section.flags);
  elf.this_hdr->sh_flags = request.flags;
  if (request.group) {
    // The request ends with the caller, so the group's name is copied into the output's arena. It
    // is set before the section joins grouped_, whose members thus have a name.
    elf.group_data(output_.section_arena()).name = output_.arena.copy(*request.group);
    grouped_.push_back(&section);
  }
  sections_.info(section).bss = elf.this_hdr->sh_type == SHT_NOBITS;

  // From now on the name stands for the section, unless it already stands for something else.
  const asm_symbol* namesake = symbols_.find(request.name);
  if (!namesake || !has_definition(*namesake))
    symbols_.insert(sections_.section_symbol(section));
}

void section_switcher::check_against(const section_record& section,
                                     const section_request& request) {
  if (request.type != SHT_NULL && request.type != elf_type_of(section))
    diag_.warn("ignoring changed section type for %s", request.name);
  // A bare `.section name` just returns to the section. Without this test its lack of SHF_WRITE
  // would count as a change to read-only.
  if (request.flags == 0)
    return;
  section_flags flags = library_flags(request);
  // The exclusive or leaves the flags that only one side has.
  if ((flags ^ section.flags) & compared_flags)
    diag_.warn("ignoring changed section attributes for %s", request.name);
  if ((flags & MERGE) && request.entity_size != section.entsize)
    diag_.warn("ignoring changed section entity size for %s", request.name);
}

bool section_switcher::return_to_previous() {
  if (!previous_.section)
    return false;
  // The current place becomes the previous one, so a second .previous undoes the first.
  subsection target = std::exchange(previous_, current());
  sections_.subseg_set(*target.section, target.number);
  return true;
}

bool section_switcher::pop() {
  if (stack_.empty())
    return false;
  stack_entry top = stack_.back();
  stack_.pop_back();
  // .previous gets back the meaning it had before the .pushsection, whatever was chosen in
  // between.
  previous_ = top.previous;
  sections_.subseg_set(*top.current.section, top.current.number);
  return true;
}

}  // namespace marlkit::qs
