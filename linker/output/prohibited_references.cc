/*
 * Finds relocations that lead between output sections listed together in a NOCROSSREFS group and
 * reports each one. Global symbols are checked first, from the cross-reference table, which tells
 * which files use a name; then each input file is checked for its local symbols. Both passes read
 * the same index of a file's relocations, built when the file is first needed. Input sections must
 * have their output sections by then, because groups are looked up by output section name.
 */
#include "linker/output/prohibited_references.h"

#include <algorithm>
#include <unordered_map>

namespace marlkit::vk {
namespace {

// One relocation: the input section that holds it, its address there and the symbol it refers to.
struct symbol_use {
  const section_record* section;
  uint64_t address;
  const symbol_record* symbol;
};

using use_list = std::vector<symbol_use>;

// A file's relocations in sections that belong to some group, each list in file order.
struct file_uses {
  std::unordered_map<std::string_view, use_list> of_globals;
  std::unordered_map<std::string_view, use_list> of_locals;
  std::unordered_map<const section_record*, use_list> of_section_symbols;
};

// Undefined and common symbols count as global whatever their flags say.
bool is_global(const symbol_record& symbol) {
  return symbol.section->is_undefined() || symbol.section->is_common() ||
         symbol.has(SYMBOL_GLOBAL | SYMBOL_WEAK);
}

bool is_checked_local(const symbol_record& symbol) {
  return !symbol.has(SYMBOL_GLOBAL | SYMBOL_WARNING | SYMBOL_INDIRECT | SYMBOL_FILE) &&
         symbol.has(SYMBOL_LOCAL | SYMBOL_SECTION);
}

class reference_checker {
 public:
  reference_checker(const link_script& script, diagnostics& messages) : messages_(messages) {
    for (const nocrossref_group& group : script.nocrossref_list) {
      // The map keeps pointers to the script's groups and views of their names, so the script must
      // outlive the checker. A section named in several groups is checked against each.
      for (std::string_view name : group)
        groups_[name].push_back(&group);
    }
  }

  void check_global(const cref_entry& entry, const reference_chain& references,
                    const link_hash_entry& symbol) {
    if (!symbol.is_defined())
      return;
    // The groups come from the section that defines the symbol; the uses come from the files that
    // refer to it.
    for (const nocrossref_group* group : groups_of(*symbol.def_section)) {
      for (const symbol_reference& reference : references) {
        // A file without a recorded use of the name gets an empty list here, and nothing is
        // checked.
        for (const symbol_use& use : uses_in(*reference.file).of_globals[entry.name])
          check_use(use, *symbol.def_section, *group);
      }
    }
  }

  void check_locals(object_file& file) {
    for (const symbol_record* symbol : messages_.symbols_of(file)) {
      if (!is_checked_local(*symbol))
        continue;
      for (const nocrossref_group* group : groups_of(*symbol->section))
        check_local(uses_in(file), *symbol, *group);
    }
  }

 private:
  void check_local(file_uses& uses, const symbol_record& symbol, const nocrossref_group& group) {
    // Section symbols are found by their section, other locals by name.
    const use_list& candidates = symbol.has(SYMBOL_SECTION)
                                     ? uses.of_section_symbols[symbol.section]
                                     : uses.of_locals[symbol.name];
    for (const symbol_use& use : candidates) {
      // One file may have several locals of the same name, so a use counts when its symbol lies in
      // the same section as the one checked.
      if (use.symbol->section == symbol.section)
        check_use(use, *symbol.section, group);
    }
  }

  void check_use(const symbol_use& use, const section_record& home, const nocrossref_group& group) {
    std::string_view from = use.section->output_section->name;
    std::string_view to = home.output_section->name;
    // The group was chosen through `to`, so just `from` has to be looked for. With .text and .data
    // in a group, a relocation in .text against .data is reported, while one that stays within
    // .text is not.
    if (from != to && std::ranges::find(group, from) != group.end()) {
      messages_.einfo("%X%C: prohibited cross reference from %s to `%T' in %s\n",
                      use.section->owner, use.section, use.address, from, use.symbol->name, to);
    }
  }

  // The groups that name an input section's output section.
  std::span<const nocrossref_group* const> groups_of(const section_record& section) const {
    // An input section without an output section belongs to no group.
    if (!section.output_section)
      return {};
    auto found = groups_.find(section.output_section->name);
    if (found == groups_.end())
      return {};
    // The result points into groups_, which does not change after construction.
    return found->second;
  }

  file_uses& uses_in(object_file& file) {
    // The entry is made first and filled once. References to it stay valid while other files are
    // added, as the map does not move its elements.
    auto [place, is_new] = uses_.try_emplace(&file);
    if (is_new) {
      for (section_record& section : file.sections) {
        // Relocations are read just for sections that a group names, since no other section can be
        // at fault.
        if (!groups_of(section).empty())
          index_relocations(section, place->second);
      }
    }
    return place->second;
  }

  void index_relocations(section_record& section, file_uses& uses) {
    for (const reloc_record& reloc : messages_.relocs_of(*section.owner, section)) {
      const symbol_record* symbol = reloc.symbol;
      if (!symbol)
        continue;
      symbol_use use{&section, reloc.address, symbol};
      // Uses of globals are recorded even within one output section; check_use drops those later.
      if (is_global(*symbol))
        uses.of_globals[symbol->name].push_back(use);
      // Local names recur, so their lists are kept to the uses that can be at fault.
      if (symbol->section->output_section == section.output_section)
        continue;
      // A section symbol may enter both lists, but check_local reads one of them for each symbol,
      // so the use is not reported twice.
      if (symbol->has(SYMBOL_LOCAL | SYMBOL_SECTION))
        uses.of_locals[symbol->name].push_back(use);
      if (symbol->has(SYMBOL_SECTION))
        uses.of_section_symbols[symbol->section].push_back(use);
    }
  }

  diagnostics& messages_;
  std::unordered_map<std::string_view, std::vector<const nocrossref_group*>> groups_;
  std::unordered_map<const object_file*, file_uses> uses_;
};

}  // namespace

void check_nocrossrefs(const link_script& script, cref_table& references, diagnostics& messages) {
  const std::vector<const cref_entry*> entries = references.entries();
  if (entries.empty())
    return;
  reference_checker checker(script, messages);
  for (const cref_entry* entry : entries) {
    // Names in the table that have no symbol are passed over.
    if (const link_hash_entry* symbol = references.symbol_of(*entry))
      checker.check_global(*entry, references.references_of(*entry), *symbol);
  }
  // Each input in the chain must have its file open, since it is dereferenced here.
  for (const input_file_statement* input : script.file_chain)
    checker.check_locals(*input->file);
}

}  // namespace marlkit::vk
