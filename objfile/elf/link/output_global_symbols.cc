/*
 * Turns the entries of the link hash table into output symbols. Each entry passes through the same
 * steps: it may be stripped, it gets a symbol with a section-relative value, the symbol table
 * makes that value final, and the index it receives is kept in the entry for the relocations that
 * name it. Forced-local entries go in a first walk and the others in a second, with the start of
 * the globals marked between them. The first failure ends the walk.
 */
#include "objfile/core/error.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/output_symbol_table.h"
#include "support/read_ahead.h"

namespace marlkit {
namespace {

// An entry that a relocation was added against stays, whatever the strip options say, because
// `output_relocations::add` sets `needed_in_output`. Those relocations must therefore be added
// before this walk.
bool is_stripped(const elf_link_hash_entry& entry, const link_info_record& info) {
  if (entry.needed_in_output)
    return false;
  // A new entry is one that a script was going to assign to, but did not.
  const bool never_used = entry.state == link_hash_new && !entry.referenced_by_object;
  const bool discarded = entry.is_defined() && entry.def_section->is_discarded();
  return never_used || info.strips_symbol(entry.name) || (info.strip_discarded && discarded);
}

// The order of the tests matters: a forced-local entry is local even if it is also unique or weak.
// An undefined one that objects refer to is weak only when none of the references is strong.
uint8_t binding_of(const elf_link_hash_entry& entry, bool is_undefined) {
  if (entry.forced_local)
    return STB_LOCAL;
  if (entry.unique_global)
    return STB_GNU_UNIQUE;
  if (is_undefined && entry.referenced_by_object)
    return entry.referenced_strongly ? STB_GLOBAL : STB_WEAK;
  const bool weak =
      entry.state == link_hash_undefined_weak || entry.state == link_hash_defined_weak;
  return weak ? STB_WEAK : STB_GLOBAL;
}

elf_sym_record symbol_for(const elf_link_hash_entry& entry) {
  const bool is_common = entry.state == link_hash_common;
  const bool is_placed = entry.is_defined() && entry.def_section->output_section;
  // A defined entry whose section has no output section counts as undefined here too.
  const bool is_undefined = !is_common && !is_placed;
  // An undefined reference has no resolver to offer, so it is written as a plain function.
  const bool calls_resolver = is_undefined && entry.elf_type == STT_GNU_IFUNC;

  elf_sym_record symbol{.st_size = entry.symbol_size, .st_other = entry.st_other};
  symbol.st_info =
      elf_symbol_info(binding_of(entry, is_undefined), calls_resolver ? STT_FUNC : entry.elf_type);
  if (entry.forced_local)
    symbol.st_other &= ~visibility_mask;
  // Still relative to the input section; `place` adds the rest.
  if (is_placed)
    symbol.st_value = entry.def_value;
  if (is_common) {
    symbol.st_shndx = SHN_COMMON;
    // ELF keeps the alignment of a common symbol in its value: a power of 3 gives 8.
    symbol.st_value = uint64_t{1} << entry.common_alignment_power;
  }
  return symbol;
}

// A symbol that is not visible from outside cannot be supplied from there either.
bool check_is_not_missing(const elf_link_hash_entry& entry, const elf_sym_record& symbol,
                          const link_info_record& info) {
  if (info.relocatable || symbol.visibility() == STV_DEFAULT || symbol.binding() == STB_WEAK ||
      entry.state != link_hash_undefined || entry.defined_by_object)
    return true;
  constexpr const char* visibility_names[] = {"", "internal", "hidden", "protected"};
  // Default visibility has returned above, so the index is 1 to 3 and the empty name is not used.
  oxl_report("%B: %s symbol `%s' isn't defined", *info.output_file,
             visibility_names[symbol.visibility()], entry.name);
  return false;
}

bool elf_link_output_extsym(elf_link_hash_entry& entry, link_info_record& info,
                            output_symbol_table& symbols) {
  if (entry.state == link_hash_indirect || is_stripped(entry, info))
    return true;

  elf_sym_record symbol = symbol_for(entry);
  const section_record* section = entry.is_defined() ? entry.def_section : nullptr;
  // This has to come before `add_entry`, which encodes the symbol as it stands at that moment.
  if (section && section->output_section && !symbols.place(symbol, *section)) {
    oxl_report("%B: could not find output section %A for input section %A", *info.output_file,
               *section->output_section, *section);
    return false;
  }
  if (!check_is_not_missing(entry, symbol, info))
    return false;
  // A symbol of an excluded section is checked like the others but not written, and its
  // `output_index` is not set here.
  if (!section || !section->has(EXCLUDE))
    entry.output_index = symbols.add_entry(entry, symbol);
  return true;
}

}  // namespace

bool elf_link_output_global_symbols(link_info_record& info, output_symbol_table& symbols) {
  const auto is_forced_local = [](link_hash_entry& listed) {
    return as_elf_entry(listed.past_warning()).forced_local;
  };
  const std::vector<link_hash_entry*> listed = info.link_hash->entries();
  // An entry, its name and section, and the name's place in the string table lie apart, and each
  // is known only once the one before it has been read: so they are read ahead in turn.
  const auto ask_for_entry = [](const link_hash_entry* entry) { ask_for(as_elf_entry(entry)); };
  const auto ask_for_name_and_section = [](const link_hash_entry* entry) {
    ask_for(*entry->name.data());
    if (entry->is_defined())
      ask_for_all(*entry->def_section);
  };
  const auto ask_for_name_slot = [&](const link_hash_entry* entry) {
    symbols.ask_for_slot(entry->name);
  };
  const auto output_those = [&](bool forced_local) {
    for (link_hash_entry* entry :
         read_ahead<2>(listed, ask_for_entry, ask_for_name_and_section, ask_for_name_slot)) {
      // Warning entries are followed to the real one in both the test and the call, so that both
      // look at the same entry.
      if (is_forced_local(*entry) == forced_local &&
          !elf_link_output_extsym(as_elf_entry(entry->past_warning()), info, symbols))
        return false;
    }
    return true;
  };
  // Most links have none, and then the entries are read in table order only once.
  if (info.link_hash->any_entry(is_forced_local) && !output_those(true))
    return false;
  // ELF wants all local symbols before the first global one, so the mark is set after the
  // forced-local walk and before the other.
  symbols.start_globals();
  return output_those(false);
}

}  // namespace marlkit
