/*
 * Decides which of several duplicate link-once sections or groups stays in the link, and later
 * finds the kept counterpart of a discarded one. Sections are listed under a key cut from their
 * signature, and a newcomer is compared with those already listed: first in the same form, then
 * link-once against single-member group, and last read-only data against its code. Where names do
 * not settle it, two sections match if they define the same symbols, which are taken from a sorted
 * buffer held with each file.
 */
#include "objfile/elf/link/kept_sections.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/elf/read/symbols.h"
#include "objfile/link/link_once.h"
#include "support/reversed.h"

namespace marlkit {
namespace {

using listed_sections = std::vector<section_record*>;

bool is_group(const section_record& section) {
  return section.flags & GROUP;
}

// Empty for a section that is no group or has no ELF data, so callers can loop over the result
// without a test of their own.
std::span<section_record* const> members_of(const section_record& section) {
  if (!is_group(section) || !has_elf_data(section))
    return {};
  return elf_data(section).group_members();
}

section_record* only_member_of(const section_record& section) {
  const auto members = members_of(section);
  return members.size() == 1 ? members.front() : nullptr;
}

// A group goes by the name its first member records. An empty group, or one whose name cannot be
// had, falls back to the section's own name.
std::string_view section_signature(const section_record& section) {
  const auto members = members_of(section);
  return members.empty() ? section.name : elf_data(*members[0]).group_name().value_or(section.name);
}

// ".gnu.linkonce.t.f", ".gnu.linkonce.r.f" and a group "f" all have the key "f".
std::string_view key_of(std::string_view signature) {
  constexpr std::string_view prefix = ".gnu.linkonce.";
  if (!signature.starts_with(prefix))
    return signature;
  // The prefix has 14 characters, so in ".gnu.linkonce.t.f" the search starts at the "t", finds
  // the dot at 15 and returns what follows, "f". Without a further dot the whole name is the key.
  const size_t dot = signature.find('.', prefix.size());
  return dot == std::string_view::npos ? signature : signature.substr(dot + 1);
}

void compare_contents(section_record& duplicate, section_record& kept) {
  const std::optional<byte_vector> own = oxl_malloc_and_get_section(*duplicate.owner, duplicate);
  const std::optional<byte_vector> other =
      own ? oxl_malloc_and_get_section(*kept.owner, kept) : std::nullopt;
  // If the duplicate could not be read, the kept section was not tried, and the message names the
  // duplicate.
  if (!other) {
    const section_record& unread = own ? kept : duplicate;
    oxl_report("%B: warning: could not read contents of section `%A'", *unread.owner, unread);
  } else if (*own != *other) {
    oxl_report("%B: warning: duplicate section `%A' has different contents", *duplicate.owner,
               duplicate);
  }
}

// Gives messages and has no say in the outcome: the duplicate is discarded whatever is found.
// Sizes are compared before contents, so bytes are read just for sections of equal, non-zero size.
void report_duplicate(section_record& duplicate, section_record& kept) {
  const section_flags rule = duplicate.flags & LINK_ONCE_RULE;
  if (rule == LINK_ONCE_DISCARD)
    return;
  if (rule == LINK_ONCE_ONE_ONLY)
    oxl_report("%B: ignoring duplicate section `%A'", *duplicate.owner, duplicate);
  else if (duplicate.size != kept.size)
    oxl_report("%B: duplicate section `%A' has different size", *duplicate.owner, duplicate);
  else if (rule == LINK_ONCE_SAME_CONTENTS && duplicate.size != 0)
    compare_contents(duplicate, kept);
}

bool discard_if_listed(section_record& section, const listed_sections& listed) {
  const std::string_view signature = section_signature(section);
  for (section_record* kept : reversed(listed)) {
    // One key can cover different things, such as the code and read-only data of "f", so form and
    // full signature must agree as well.
    if (is_group(*kept) != is_group(section) || section_signature(*kept) != signature)
      continue;
    report_duplicate(section, *kept);
    discard_duplicate(section, kept);
    // The members are given the kept group itself as their counterpart;
    // _oxl_elf_check_kept_section narrows that to a single member when it is asked.
    for (section_record* member : members_of(section))
      discard_duplicate(*member, kept);
    return true;
  }
  return false;
}

// One compiler puts a function in a link-once section where another makes a group of one member.
void discard_if_listed_in_other_form(section_record& section, const listed_sections& listed) {
  // Yields null for a group that does not have exactly one member, which rules it out as a
  // counterpart.
  const auto body_of = [](section_record& holder) {
    return is_group(holder) ? only_member_of(holder) : &holder;
  };
  section_record* own = body_of(section);
  for (section_record* other : reversed(listed)) {
    section_record* kept = is_group(*other) != is_group(section) ? body_of(*other) : nullptr;
    if (own && kept && oxl_elf_match_symbols_in_sections(*kept, *own)) {
      discard_duplicate(*own, kept);
      // If `section` is the group, the line above discarded its member, and the group section has
      // to be dropped too.
      section.output_section = &absolute_section();
      return;
    }
  }
}

// A function's read-only data is of no use once its code has lost to that of another file.
void discard_data_of_lost_code(section_record& section, const listed_sections& listed) {
  if (is_group(section) || !section.name.starts_with(".gnu.linkonce.r."))
    return;
  // The most recently listed code section decides. If it comes from the same file, the data stays.
  for (const section_record* other : reversed(listed)) {
    if (!is_group(*other) && other->name.starts_with(".gnu.linkonce.t.")) {
      if (other->owner != section.owner)
        section.output_section = &absolute_section();
      return;
    }
  }
}

// Empty when the symbols cannot be read.
elf_symbol_buffer elf_create_symbuf(object_file& file) {
  const auto symbols =
      oxl_elf_get_elf_syms(file, elf_data(file).symtab_hdr, elf_link_symbol_count(file), 0);
  if (!symbols)
    return {};
  elf_symbol_buffer buffer;
  for (const elf_sym_record& symbol : *symbols) {
    // An undefined symbol belongs to no section and says nothing about what one contains.
    if (symbol.st_shndx == SHN_UNDEF)
      continue;
    const std::optional<std::string_view> name = elf_link_symbol_name(file, symbol);
    // One unreadable name voids the whole buffer, since a partial list could make different
    // sections look alike.
    if (!name)
      return {};
    buffer[symbol.st_shndx].push_back({*name, symbol.st_info, symbol.st_other});
  }
  // Sorted so that two files which list the same symbols in a different order still compare equal.
  for (auto& [index, entries] : buffer)
    std::ranges::sort(entries);
  return buffer;
}

std::span<const symbol_buffer_entry> symbols_in(const section_record& section) {
  auto& buffer = elf_data(*section.owner).link.symbol_buffer;
  // An empty buffer is held too, so a file whose symbols cannot be read is not tried again and its
  // sections match nothing.
  if (!buffer)
    buffer = elf_create_symbuf(*section.owner);
  const auto found = buffer->find(elf_data(section).this_idx);
  if (found == buffer->end())
    return {};
  return found->second;
}

section_record* matching_member(const section_record& group, const section_record& section) {
  for (section_record* member : members_of(group)) {
    if (oxl_elf_match_symbols_in_sections(*member, section))
      return member;
  }
  return nullptr;
}

}  // namespace

void _oxl_elf_section_already_linked(section_record& section, link_info_record& info) {
  // The members of a group share the fate of their group section.
  if (section.output_section == &absolute_section() || !section.has(LINK_ONCE) ||
      elf_data(section).sec_group())
    return;

  // Creates an empty list for a key not seen before; the section then passes the checks below and
  // becomes its first entry.
  listed_sections& listed = info.already_linked[std::string(key_of(section_signature(section)))];
  if (discard_if_listed(section, listed))
    return;
  // Unlike an outright duplicate, a section that one of these two steps drops is still listed, and
  // later sections are compared with it.
  discard_if_listed_in_other_form(section, listed);
  discard_data_of_lost_code(section, listed);
  listed.push_back(&section);
}

bool oxl_elf_match_symbols_in_sections(const section_record& a, const section_record& b) {
  if (!has_elf_data(a) || !has_elf_data(b) ||
      elf_data(a).this_hdr->sh_type != elf_data(b).this_hdr->sh_type)
    return false;
  const auto symbols = symbols_in(a);
  // Sections without symbols do not match, as two empty lists would be equal without proving
  // anything.
  return !symbols.empty() && std::ranges::equal(symbols, symbols_in(b));
}

section_record* _oxl_elf_check_kept_section(section_record& discarded) {
  // A reference, so the answer replaces the stored one. A group becomes its matching member or
  // null, and a later call starts from that result.
  section_record*& kept = discarded.kept_section;
  if (kept && is_group(*kept))
    kept = matching_member(*kept, discarded);
  // prepare_symbol swaps the section but keeps the symbol's offset, which makes sense in the kept
  // section just when both have the same extent.
  if (kept && kept->extent() != discarded.extent())
    kept = nullptr;
  return kept;
}

}  // namespace marlkit
