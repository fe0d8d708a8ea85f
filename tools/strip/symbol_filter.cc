#include "tools/strip/symbol_filter.h"

#include "objfile/elf/file_record.h"
#include "tools/common/report.h"

namespace marlkit::strip {
namespace {

bool is_used_in_relocation(const symbol_record& symbol) {
  return symbol.has(SYMBOL_KEEP) ||
         (symbol.has(SYMBOL_SECTION) && oxl_section_symbol(*symbol.section).has(SYMBOL_KEEP));
}

bool is_offered_to_links(const symbol_record& symbol) {
  return symbol.has(SYMBOL_GLOBAL | SYMBOL_WEAK | SYMBOL_UNIQUE) || symbol.section->is_common();
}

bool is_external(const symbol_record& symbol) {
  return is_offered_to_links(symbol) || symbol.section->is_undefined();
}

bool is_hidden(const symbol_record& symbol) {
  const elf_symbol_record* elf_symbol = elf_symbol_from(symbol);
  const uint8_t visibility = elf_symbol ? elf_symbol->internal.visibility() : STV_DEFAULT;
  return visibility == STV_HIDDEN || visibility == STV_INTERNAL;
}

}  // namespace

bool filters_symbols(const copy_settings& settings) {
  for (const string_set* table :
       {&settings.strip_specific_htab, &settings.strip_unneeded_htab, &settings.keep_specific_htab,
        &settings.localize_specific_htab, &settings.globalize_specific_htab,
        &settings.keepglobal_specific_htab, &settings.weaken_specific_htab}) {
    if (!table->empty())
      return true;
  }
  const bool strips = settings.strip_symbols > strip_level::none ||
                      settings.discard_locals != locals_level::undefined;
  const bool drops_sections =
      settings.sections_removed || settings.sections_copied || settings.convert_debugging;
  const bool renames = settings.prefix_symbols_string || settings.change_leading_char ||
                       settings.remove_leading_char || !settings.redefine_sym_list.empty();
  return strips || drops_sections || renames || settings.weaken || settings.localize_hidden;
}

symbol_vector symbol_filter::filter(symbol_span symbols) {
  symbol_vector kept;
  kept.reserve(symbols.size());
  for (symbol_record* symbol : symbols) {
    rename(*symbol);
    if (keeps(*symbol)) {
      change_scope(*symbol);
      kept.push_back(symbol);
    }
  }
  return kept;
}

void symbol_filter::rename(symbol_record& symbol) const {
  if (!settings_.redefine_sym_list.empty()) {
    const auto redefinition = settings_.redefine_sym_list.find(symbol.name);
    if (redefinition != settings_.redefine_sym_list.end())
      symbol.name = redefinition->second;
  }

  const char old_lead = input_.target->symbol_leading_char;
  const char new_lead = output_.target->symbol_leading_char;
  const bool has_lead = symbol.name.starts_with(old_lead);
  const bool adds_lead =
      settings_.change_leading_char && new_lead != '\0' && (old_lead == '\0' || has_lead);
  const bool drops_lead = has_lead && (settings_.change_leading_char ||
                                       (settings_.remove_leading_char && is_external(symbol)));
  if (drops_lead)
    symbol.name.remove_prefix(1);
  if (adds_lead || settings_.prefix_symbols_string) {
    const std::string_view lead(&new_lead, adds_lead ? 1 : 0);
    symbol.name = input_.arena.copy(
        concat({lead, settings_.prefix_symbols_string.value_or(""), symbol.name}));
  }
}

bool symbol_filter::level_keeps(const symbol_record& symbol) const {
  const strip_level level = settings_.strip_symbols;
  if (level == strip_level::all)
    return false;
  if (is_used_in_relocation(symbol) || symbol.section->is_indirect() ||
      (!is_linked_file(input_) && is_offered_to_links(symbol)))
    return true;
  if (level == strip_level::unneeded)
    return false;
  if (is_external(symbol))
    return true;
  if (symbol.has(SYMBOL_DEBUGGING))
    return level != strip_level::debug && !settings_.convert_debugging;
  if (settings_.discard_locals == locals_level::compiler_generated)
    return !oxl_is_local_label(input_, symbol);
  return settings_.discard_locals != locals_level::all;
}

bool symbol_filter::keeps(const symbol_record& symbol) {
  bool keep = level_keeps(symbol);
  if (keep && is_named_in(symbol, settings_.strip_specific_htab)) {
    keep = is_used_in_relocation(symbol);
    if (keep) {
      non_fatal("not stripping symbol `%s' because it is named in a relocation", symbol.name);
      failed_ = true;
    }
  }
  if (keep && !symbol.has(SYMBOL_KEEP) && is_named_in(symbol, settings_.strip_unneeded_htab))
    keep = false;
  keep = keep || (settings_.keep_file_symbols && symbol.has(SYMBOL_FILE)) ||
         is_named_in(symbol, settings_.keep_specific_htab);
  return keep && !sections_.is_strip_section(*symbol.section);
}

bool symbol_filter::localizes(const symbol_record& symbol) const {
  const string_set& only_globals = settings_.keepglobal_specific_htab;
  return is_named_in(symbol, settings_.localize_specific_htab) ||
         (!only_globals.empty() && !is_named_in(symbol, only_globals)) ||
         (settings_.localize_hidden && is_hidden(symbol));
}

void symbol_filter::change_scope(symbol_record& symbol) const {
  const auto set_scope = [&](symbol_flags scope) {
    symbol.flags = (symbol.flags & ~(SYMBOL_LOCAL | SYMBOL_GLOBAL | SYMBOL_WEAK)) | scope;
  };
  if (symbol.has(SYMBOL_GLOBAL) &&
      (settings_.weaken || is_named_in(symbol, settings_.weaken_specific_htab)))
    set_scope(SYMBOL_WEAK);
  if (symbol.section->is_undefined())
    return;
  if (symbol.has(SYMBOL_GLOBAL | SYMBOL_WEAK) && localizes(symbol))
    set_scope(SYMBOL_LOCAL);
  else if (symbol.has(SYMBOL_LOCAL) && is_named_in(symbol, settings_.globalize_specific_htab))
    set_scope(SYMBOL_GLOBAL);
}

}  // namespace marlkit::strip
