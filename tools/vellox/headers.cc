/*
 * Turns the header data of an open object file into text: architecture, flags and start address,
 * the format's private data, and the table of sections. Flag words of both kinds go through one
 * routine that matches them against a table of names, so naming another flag takes only a table
 * entry. The section table is split between a function for the headings and one for the rows, and
 * their column widths have to agree.
 */
#include "tools/vellox/headers.h"

#include <tuple>

#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::vellox {
namespace {

// A name applies when the bits of `mask` hold `value`.
struct flag_name {
  std::string_view name;
  uint32_t value;
  uint32_t mask = value;
};

constexpr flag_name file_flag_names[] = {
    {"HAS_RELOC", HAS_RELOC},
    {"EXEC_P", EXEC_P},
    {"HAS_LINENO", HAS_LINENO},
    {"HAS_DEBUG", HAS_DEBUG},
    {"HAS_SYMS", HAS_SYMS},
    {"HAS_LOCALS", HAS_LOCALS},
    {"DYNAMIC", DYNAMIC},
    {"WP_TEXT", WP_TEXT},
    {"D_PAGED", D_PAGED},
    {"OXL_IS_RELAXABLE", OXL_IS_RELAXABLE},
    {"HAS_LOAD_PAGE", HAS_LOAD_PAGE},
};

// The link-once rule is a field whose bits are compared together. Masking with all of it lets a
// one-only section match only its own entry; with the default mask, a rule whose bits are part of
// another's would be named too.
constexpr section_flags link_once_bits = LINK_ONCE | LINK_ONCE_RULE;

constexpr flag_name section_flag_names[] = {
    {"CONTENTS", CONTENTS},
    {"ALLOC", ALLOC},
    {"CONSTRUCTOR", CONSTRUCTOR},
    {"LOAD", LOAD},
    {"RELOC", RELOC},
    {"READONLY", READONLY},
    {"CODE", CODE},
    {"DATA", DATA},
    {"ROM", ROM},
    {"DEBUGGING", DEBUGGING},
    {"NEVER_LOAD", NEVER_LOAD},
    {"EXCLUDE", EXCLUDE},
    {"SORT_ENTRIES", SORT_ENTRIES},
    {"SMALL_DATA", SMALL_DATA},
    {"THREAD_LOCAL", THREAD_LOCAL},
    {"GROUP", GROUP},
    {"LINK_ONCE_DISCARD", LINK_ONCE | LINK_ONCE_DISCARD, link_once_bits},
    {"LINK_ONCE_ONE_ONLY", LINK_ONCE | LINK_ONCE_ONE_ONLY, link_once_bits},
    {"LINK_ONCE_SAME_SIZE", LINK_ONCE | LINK_ONCE_SAME_SIZE, link_once_bits},
    {"LINK_ONCE_SAME_CONTENTS", LINK_ONCE | LINK_ONCE_SAME_CONTENTS, link_once_bits},
};

// Names come out in table order, not bit order, and bits without an entry are passed over.
std::string flags_text(uint32_t flags, std::span<const flag_name> names) {
  std::string text;
  for (const flag_name& flag : names) {
    if ((flags & flag.mask) == flag.value)
      text += concat({text.empty() ? "" : ", ", flag.name});
  }
  return text;
}

void dump_section_header(const dump_job& job, const section_record& section) {
  print("%3d %-13s %08lx  ", section.index, section.name, section.size);
  print("%s  %s", oxl_sprintf_vma(job.file, section.vma), oxl_sprintf_vma(job.file, section.lma));
  print("  %08lx  2**%u", section.filepos, section.alignment_power);
  // In the narrow layout the flags take a second line: 16 spaces here and two more below put them
  // under the Size heading.
  if (!job.options.wide_output)
    put("\n                ");
  print("  %s\n", flags_text(section.flags, section_flag_names));
}

}  // namespace

void dump_file_header(const object_file& file) {
  print(tr("architecture: %s, "), oxl_printable_arch_mach(file.arch->arch, file.arch->mach));
  print(tr("flags 0x%08x:\n"), file.file_flags);
  put(flags_text(file.file_flags, file_flag_names));
  // The leading newline ends the flags line, which was put without one.
  print("%s%s\n", tr("\nstart address 0x"), oxl_sprintf_vma(file, file.start_address));
}

void dump_private_header(object_file& file) {
  std::string text;
  // Whatever could be read of a damaged header is worth showing.
  std::ignore = file.target->print_private_oxl_data(file, text);
  put(text);
}

void dump_section_headers(const dump_job& job) {
  put(tr("Sections:\n"));
  if (job.file.target->arch_size() == 32)
    put(tr("Idx Name          Size      VMA       LMA       File off  Algn"));
  else
    put(tr("Idx Name          Size      VMA               LMA               File off  Algn"));
  if (job.options.wide_output)
    put(tr("  Flags"));
  if (job.file.has(HAS_LOAD_PAGE))
    put(tr("  Pg"));
  put("\n");
  for (const section_record& section : job.file.sections) {
    if (!section.has(SECTION_LINKER_CREATED) && job.run.process_section_p(section))
      dump_section_header(job, section);
  }
}

}  // namespace marlkit::vellox
