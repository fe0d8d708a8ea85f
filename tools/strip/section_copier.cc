/*
 * Each input section that is kept passes through two stages. setup_section creates the output
 * section with its name, flags, size and addresses and links it through `output_section`;
 * copy_section later follows that link to hand over relocations and contents. In between,
 * mark_symbols_used_in_relocations may already read the relocations, which then wait in a cache
 * until copy_relocations moves them out. The first byte for an interleaved chip also carries over
 * from setup, so setup has to come before copying.
 */
#include "tools/strip/section_copier.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/rx/vector/rx_target.h"
#include "objfile/rx/word_swapping.h"
#include "tools/common/report.h"
#include "tools/strip/section_filter.h"

namespace marlkit::strip {
namespace {

bool is_elf_note(const section_record& section) {
  return has_elf_data(section) && elf_data(section).this_hdr->sh_type == SHT_NOTE;
}

// A big-endian RX executable keeps each word of its code reversed, which its target hides from
// readers and writers.
bool keeps_reversed_words(const object_file& file, const section_record& section) {
  return dynamic_cast<const rx_target*>(file.target) && rx_stores_reversed_words(file, section);
}

}  // namespace

// The prefix for allocated sections replaces the general one and is not joined to it: with "a" for
// allocated sections and "g" in general, .text becomes a.text and .comment, which is not
// allocated, g.comment.
std::string section_copier::prefixed(std::string_view name, const section_record& section) const {
  const bool takes_alloc_prefix = settings_.prefix_alloc_sections_string && section.has(ALLOC);
  const std::optional<std::string>& prefix = takes_alloc_prefix
                                                 ? settings_.prefix_alloc_sections_string
                                                 : settings_.prefix_sections_string;
  return concat({prefix.value_or(""), name});
}

section_record* section_copier::make_output_section(section_record& section,
                                                    const section_option_entry* entry) {
  const auto rename = settings_.section_rename_list.find(section.name);
  const bool is_renamed = rename != settings_.section_rename_list.end();
  // The prefix goes on after renaming, and is chosen by the input section's flags, not by those
  // that a rename gives.
  const std::string name = prefixed(is_renamed ? rename->second.new_name : section.name, section);
  const section_flags flags =
      is_renamed ? rename->second.flags.value_or(section.flags) : section.flags;

  // Flags set for the section override those of a rename. CONTENTS and RELOC carry over from the
  // input, so asking only for "alloc" does not lose the section's bytes.
  if (entry && entry->flags)
    return oxl_make_section_anyway(output_, name,
                                   *entry->flags | (section.flags & (CONTENTS | RELOC)));
  // ELF notes stay whole in a file of debugging information, since they can hold the build ID by
  // which a debugger pairs it with the program.
  if (settings_.strip_symbols != strip_level::non_debug || !(flags & ALLOC) || is_elf_note(section))
    return oxl_make_section_anyway(output_, name, flags);

  // A file of debugging information keeps only the addresses and sizes of the program's sections.
  section_record* copy = oxl_make_section_anyway(output_, name, flags & ~(CONTENTS | LOAD));
  // The change to the input's flags lasts: set_addresses and copy_contents afterwards see a
  // section without contents.
  if (copy && has_elf_data(*copy)) {
    elf_data(*copy).this_hdr->sh_type = SHT_NOBITS;
    section.flags &= ~(CONTENTS | LOAD);  // so that it counts as unchanged, and its segment stays
  }
  return copy;
}

void section_copier::set_addresses(const section_record& section, section_record& copy,
                                   const section_option_entry* entry) {
  // A change given for the section replaces the general one, separately for each address: with a
  // general change of 0x1000 and a VMA set to 0x8000, the VMA is 0x8000 and the LMA still moves by
  // 0x1000.
  const address_change general{address_change::kind::add, settings_.change_section_address};
  copy.vma = (entry ? entry->vma_change.value_or(general) : general).applied_to(section.vma);
  copy.lma = (entry ? entry->lma_change.value_or(general) : general).applied_to(section.lma);
  copy.vma_set_by_user = true;
  // Each of the interleaved chips has addresses of its own.
  if (settings_.copy_byte && section.has(CONTENTS) && copy.has(CONTENTS)) {
    // With interleave 4, byte 1 and load address 0x1002, the first byte is (1 + 4 - 2) % 4 = 3. It
    // lies at 0x1005, so the chip address is 0x1005 / 4 = 0x401.
    const uint64_t first_byte = first_chip_byte(copy.lma);
    first_chip_bytes_[section.index] = first_byte;
    copy.lma = (copy.lma + first_byte) / settings_.interleave;
  }
}

// A chip holds the bytes whose load address leaves the chosen byte number over when divided by
// the interleave, so a section that begins between two groups of bytes starts further in.
uint64_t section_copier::first_chip_byte(uint64_t load_address) const {
  // Adding the interleave before subtracting keeps the unsigned difference from wrapping.
  // `copy_byte` must be set and the interleave must not be zero.
  const uint64_t interleave = settings_.interleave;
  return (*settings_.copy_byte + interleave - load_address % interleave) % interleave;
}

bool section_copier::setup_section(section_record& section) {
  section_option_entry* entry = settings_.change_sections.find(section.name);
  if (entry)
    entry->used = true;
  section_record* copy = make_output_section(section, entry);
  if (!copy)
    return report_failure({.file = &output_}, "failed to create output section");

  uint64_t size = settings_.extract_symbol ? 0 : section.size;
  // Rounded up: 10 bytes at interleave 4 make 3, enough for the chip that gets bytes 0, 4 and 8.
  if (settings_.copy_byte)
    size = (section.size + settings_.interleave - 1) / settings_.interleave;
  if (!oxl_set_section_size(output_, *copy, size))
    return report_failure({.file = &output_, .section = copy}, "failed to set size");
  set_addresses(section, *copy, entry);
  copy->alignment_power = section.alignment_power;
  copy->entsize = section.entsize;
  // From here on the section counts as kept, because object_copier tests this link before it
  // copies anything.
  section.output_section = copy;
  section.output_offset = 0;
  if (settings_.extract_symbol)
    return true;

  if (symbol_record* signature =
          section.has(GROUP) ? group_signature(section, symbols_) : nullptr) {
    // A section group is identified by its signature symbol, so the mark is set here, before the
    // symbol filter runs.
    signature->flags |= SYMBOL_KEEP;
    elf_data(section).group_data(input_.section_arena()).signature = signature;
  }
  return output_.target->copy_private_section_data(section, *copy) ||
         report_failure({.file = &output_, .section = copy}, "failed to copy private data");
}

// Null when they cannot be read. A file of a kind that has no relocations gives none.
reloc_vector* section_copier::relocations_of(section_record& section) {
  // A failed read leaves the slot empty and is tried again at the next call, while an unsupported
  // one becomes an empty list and counts as read.
  std::optional<reloc_vector>& relocs = relocations_[section.index];
  if (!relocs)
    relocs = oxl_canonicalize_reloc(input_, section, symbols_);
  if (!relocs && oxl_get_error() == library_error::invalid_operation)
    relocs.emplace();
  return relocs ? &*relocs : nullptr;
}

void section_copier::mark_symbols_used_in_relocations(section_record& section) {
  const reloc_vector* relocs = relocations_of(section);
  if (!relocs)
    oxl_fatal(input_.file_name);
  for (const reloc_record& reloc : *relocs) {
    section_record& home = *reloc.symbol->section;
    // A relocation against a pseudo section's own symbol marks nothing; other symbols in such a
    // section are still marked.
    if (!home.is_pseudo() || reloc.symbol != &oxl_section_symbol(home))
      reloc.symbol->flags |= SYMBOL_KEEP;
  }
}

bool section_copier::copy_section(section_record& section) {
  if (section.has(GROUP) || section.size == 0 || settings_.extract_symbol)
    return true;
  return copy_relocations(section) && copy_contents(section);
}

bool section_copier::copy_relocations(section_record& section) {
  if (output_.format == object_format::core)
    return true;
  reloc_vector* relocs = relocations_of(section);
  if (!relocs)
    return report_failure({.file = &input_, .section = &section}, "relocation count is negative");
  // With all symbols stripped, a relocation survives only if its symbol is named in
  // `keep_specific_htab`.
  if (settings_.strip_symbols == strip_level::all) {
    std::erase_if(*relocs, [&](const reloc_record& reloc) {
      return !settings_.is_specified_symbol(reloc.symbol->name, settings_.keep_specific_htab);
    });
  }
  // This empties the cached list, but the slot still counts as read, so symbols must be marked
  // from the relocations before this point.
  oxl_set_reloc(*section.output_section, std::move(*relocs));
  return true;
}

bool section_copier::copy_contents(section_record& section) {
  section_record& copy = *section.output_section;
  // When either side lacks contents, zeros are written only if the user's flags ask for contents:
  // .bss set to "alloc,contents" gets `copy.size` zero bytes. Otherwise there is nothing to write.
  if (!section.has(CONTENTS) || !copy.has(CONTENTS)) {
    const section_option_entry* entry = settings_.change_sections.find(section.name);
    if (!entry || !(entry->flags.value_or(0) & CONTENTS))
      return true;
    contents_.assign(copy.size, 0);
    return write_contents(copy);
  }

  if (!oxl_malloc_and_get_section(input_, section, contents_))
    return report_failure({.file = &input_, .section = &section});
  // Another format gets the code as the executable holds it, which is what the processor fetches.
  if (keeps_reversed_words(input_, section) && !keeps_reversed_words(output_, copy))
    rx_reverse_words(
        std::span(contents_).first(contents_.size() / rx_code_word_size * rx_code_word_size));
  // Reversal works on groups of neighbouring bytes, so it must come before thinning. With width 2
  // and interleave 2, bytes 0 1 2 3 become 1 0 3 2, and the first chip gets 1 and 3.
  if (settings_.reverse_bytes != 0)
    reverse_contents(section);
  // set_addresses recorded this offset under the same condition that holds here, contents on both
  // sides.
  if (settings_.copy_byte)
    thin_out_contents(first_chip_bytes_[section.index]);
  return write_contents(copy);
}

void section_copier::reverse_contents(const section_record& section) {
  // The caller makes sure that the width is not zero. Width 4 turns 01 02 03 04 into 04 03 02 01,
  // and a section of 10 bytes is then fatal.
  const uint64_t width = settings_.reverse_bytes;
  if (contents_.size() % width != 0) {
    fatal("cannot reverse bytes: length of section %s must be evenly divisible by %d", section.name,
          width);
  }
  for (size_t start = 0; start < contents_.size(); start += width)
    std::ranges::reverse(std::span(contents_).subspan(start, width));
}

// Keeps the bytes that go into one of several interleaved memory chips.
void section_copier::thin_out_contents(uint64_t first_byte) {
  // Compacts in place: `kept` does not pass `from`, so no byte is overwritten before it is read.
  // Of 12 bytes, with first byte 3 and interleave 4, bytes 3, 7 and 11 remain.
  size_t kept = 0;
  for (uint64_t from = first_byte; from < contents_.size(); from += settings_.interleave)
    contents_[kept++] = contents_[from];
  contents_.resize(kept);
}

bool section_copier::write_contents(section_record& copy) {
  return oxl_set_section_contents(output_, copy, contents_) ||
         report_failure({.file = &output_, .section = &copy});
}

}  // namespace marlkit::strip
