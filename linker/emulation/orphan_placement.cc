/*
 * Chooses the output section for an input section that the script does not mention. place first
 * tries an output section of the same name, then sorts the orphan into a row by its flags and
 * type, and hands the statement to follow to lang_insert_orphan. Rows remember their statement and
 * slot between calls, so later orphans of a kind build on what earlier ones found. Relocation
 * sections have a search of their own, since their order in the output matters.
 */
#include "linker/emulation/orphan_placement.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "objfile/elf/constants.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link.h"

namespace marlkit::vk {

namespace {

constexpr std::string_view rel_prefix = ".rel";
constexpr std::string_view rela_prefix = ".rela";

// The section's ELF type; for other formats, the type that its name suggests.
uint32_t section_type_of(const section_record& section, std::string_view name) {
  if (has_elf_data(section))
    return elf_data(section).this_hdr->sh_type;
  // A ".rela" name also begins with ".rel", so the longer prefix has to be told apart inside this
  // branch.
  if (name.starts_with(rel_prefix))
    return name.starts_with(rela_prefix) ? SHT_RELA : SHT_REL;
  return name.starts_with(".note") ? SHT_NOTE : SHT_PROGBITS;
}

bool is_relocation_type(uint32_t type) {
  return type == SHT_REL || type == SHT_RELA;
}

// A section without flags has only been given an address so far.
bool can_take(const section_record& output, const section_record& input) {
  // The exclusive or leaves the flags in which the two differ. A loaded input against an output
  // that has only ALLOC leaves LOAD, so it is refused, while a difference in READONLY alone does
  // not matter to this test.
  return output.flags == 0 || (_oxl_elf_match_sections_by_type(&output, &input) &&
                               ((output.flags ^ input.flags) & (LOAD | ALLOC)) == 0);
}

// The last of the statements offered, but one of the wanted kind holds against others.
class last_relocation_statement {
 public:
  explicit last_relocation_statement(bool wants_rela) : wants_rela_(wants_rela) {}

  void offer(output_section_statement& statement) {
    // When .rela is wanted and .rel.a, .rela.b and .rel.c are offered in turn, .rel.a is taken for
    // want of better, .rela.b replaces it, and .rel.c is turned down.
    if (!found_ || !is_wanted_kind(*found_) || is_wanted_kind(statement))
      found_ = &statement;
  }

  output_section_statement* found() const { return found_; }

 private:
  bool is_wanted_kind(const output_section_statement& statement) const {
    return statement.name.starts_with(rela_prefix) == wants_rela_;
  }

  bool wants_rela_;
  output_section_statement* found_ = nullptr;
};

// Dynamic relocations go before all other relocation sections, and those of the PLT come last.
output_section_statement* find_relocation_neighbour(link_script& script,
                                                    const section_record& section,
                                                    bool is_dynamic_relocation) {
  last_relocation_statement last_relocation(section.name.starts_with(rela_prefix));
  // Copied while still empty, so only the wanted kind is carried over.
  last_relocation_statement last_allocated_relocation = last_relocation;
  output_section_statement* last_readonly = nullptr;
  output_section_statement* last_allocated = nullptr;
  output_section_statement* last = nullptr;

  for (output_section_statement& statement : script.output_sections) {
    const bool is_allocated = statement.section && statement.section->has(ALLOC);
    if (!statement.disabled && statement.name.starts_with(rel_prefix)) {
      // A dynamic relocation section stops at the first relocation statement, so it follows
      // whatever came before that. With allocated .interp, .rela.dyn, .rela.plt and .text, it
      // lands after the read-only .interp. Any other relocation section passes .rela.dyn, stops at
      // .rela.plt and lands after .rela.dyn.
      if (is_dynamic_relocation || statement.name == ".rel.plt" || statement.name == ".rela.plt")
        break;
      last_relocation.offer(statement);
      if (is_allocated)
        last_allocated_relocation.offer(statement);
    }
    last = &statement;
    if (is_allocated)
      last_allocated = &statement;
    if (is_allocated && statement.section->has(READONLY))
      last_readonly = &statement;
  }

  // Goes from the closest kind to the loosest. The result is null only if the walk stopped at the
  // very first statement or there was none, and the caller then searches by flags.
  for (output_section_statement* choice :
       {last_allocated_relocation.found(), last_relocation.found(), last_readonly,
        last_allocated}) {
    if (choice)
      return choice;
  }
  return last;
}

bool begins_debugging_sections(const output_section_statement& statement) {
  // A statement may have no section yet, and then only its name can give it away.
  return (statement.section && statement.section->has(DEBUGGING)) || statement.name == ".comment";
}

}  // namespace

// Tries a namesake, then the text section for warnings, and then a new statement near the row's
// neighbour. The returned statement is the one that now holds the section.
output_section_statement& elf_orphan_placement::place(section_record& section,
                                                      std::string_view name,
                                                      section_constraint constraint) {
  const link_info_record& info = link_.info();
  const uint32_t type = section_type_of(section, name);
  const bool is_dynamic_relocation =
      !info.relocatable && info.combine_relocs && section.has(ALLOC) && is_relocation_type(type);
  // Dynamic relocations are gathered under one name: with combine_relocs, an allocated .rela.data
  // is placed as .rela.dyn. This must come before the search for a namesake.
  if (is_dynamic_relocation)
    name = type == SHT_RELA ? ".rela.dyn" : ".rel.dyn";

  if (constraint == section_constraint::none && link_.script.find_output_section(name)) {
    if (output_section_statement* namesake = namesake_for(section, name)) {
      sections_.add_section(section, *namesake);
      return *namesake;
    }
    // The name is taken, but by statements that cannot hold this section. The changed constraint
    // tells lang_insert_orphan so.
    constraint = section_constraint::special;
  }

  find_row_statements();
  const bool is_warning = info.executable && !info.relocatable && name.starts_with(".gnu.warning.");
  if (is_warning && text_.statement) {
    sections_.add_section(section, *text_.statement);
    return *text_.statement;
  }

  // Stays empty for debugging sections, which gives lang_insert_orphan no statement to follow.
  std::optional<orphan_destination> destination;
  if (orphan_row* row = row_for(section, name)) {
    destination.emplace(
        orphan_destination{statement_to_follow(*row, section, is_dynamic_relocation), row->slot});
  }
  return lang_insert_orphan(link_, sections_, section, name, constraint, destination);
}

// The first statement of that name whose section suits, else the last one that is still unused.
output_section_statement* elf_orphan_placement::namesake_for(const section_record& section,
                                                             std::string_view name) const {
  // Overwritten at each statement without a section, so the last one remains. It is used only when
  // no existing section suits.
  output_section_statement* unused = nullptr;
  for (output_section_statement* statement = link_.script.find_output_section(name); statement;
       statement =
           link_script::next_matching_output_section(*statement, section_constraint::none)) {
    if (!statement->section)
      unused = statement;
    else if (can_take(*statement->section, section))
      return statement;
  }
  return unused;
}

void elf_orphan_placement::find_row_statements() {
  // Runs once, for the first orphan that has no fitting namesake. Later calls keep the statements
  // already found.
  if (std::exchange(rows_ready_, true))
    return;
  for (orphan_row* row : {&text_, &rodata_, &data_, &bss_, &interp_, &sdata_}) {
    row->statement = link_.script.find_output_section(row->name);
    // Flags that are already there are left alone; only a statement without them gets those of its
    // row.
    if (row->statement && row->statement->flags == 0)
      row->statement->flags = row->flags;
  }

  output_section_list& all = link_.script.output_sections;
  // Starting at .bss skips anything earlier that looks like debugging. In .bss, .comment,
  // .debug_info the search stops at .comment, so unallocated orphans follow .bss. A match at the
  // very start of the list has no predecessor and is not used.
  const auto start = bss_.statement ? bss_.statement->place_in_list : all.begin();
  const auto debugging = std::find_if(start, all.end(), begins_debugging_sections);
  if (debugging != all.end() && debugging != all.begin())
    nonalloc_.statement = &*std::prev(debugging);
}

// Debugging sections have no row: they go to the very end.
elf_orphan_placement::orphan_row* elf_orphan_placement::row_for(const section_record& section,
                                                                std::string_view name) {
  // The order of the tests decides where a section with several traits goes. Read-only small data
  // goes to sdata_ because SMALL_DATA is tested before READONLY, and a loaded note goes to interp_
  // before its other flags are looked at.
  if (!section.has(ALLOC))
    return section.has(DEBUGGING) ? nullptr : &nonalloc_;

  const uint32_t type = section_type_of(section, name);
  if (section.has(LOAD) && type == SHT_NOTE)
    return &interp_;
  if (!section.has(LOAD | CONTENTS))
    return &bss_;
  if (section.has(SMALL_DATA))
    return &sdata_;
  if (!section.has(READONLY))
    return &data_;
  if (section.has(LOAD) && is_relocation_type(type))
    return &rel_;
  return section.has(CODE) ? &text_ : &rodata_;
}

output_section_statement& elf_orphan_placement::statement_to_follow(orphan_row& row,
                                                                    const section_record& section,
                                                                    bool is_dynamic_relocation) {
  link_script& script = link_.script;
  if (!row.statement) {
    // Only rel_ uses the special search, as its position depends on the other relocation sections
    // and not on one name.
    row.statement = &row == &rel_
                        ? find_relocation_neighbour(script, section, is_dynamic_relocation)
                        : script.find_output_section(row.name);
  }
  if (row.statement)
    return *row.statement;

  const flags_neighbour neighbour =
      lang_output_section_find_by_flags(script, section, _oxl_elf_match_sections_by_type);
  // Only an exact match is remembered. A looser neighbour serves this section alone, so the next
  // orphan of the row is searched for by its own flags.
  if (neighbour.exact)
    row.statement = neighbour.statement;
  // The absolute section is the last resort, so the caller gets a statement even when nothing
  // matches.
  return neighbour.statement ? *neighbour.statement : script.abs_output_section();
}

}  // namespace marlkit::vk
