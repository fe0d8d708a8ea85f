#include "objfile/elf/link/symbol_precedence.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

struct symbol_use {
  const object_file& file;
  const section_record* definition;  // null for a reference or a common
};

void report_tls_mismatch(std::string_view name, const symbol_use& tls, const symbol_use& other) {
  if (tls.definition && other.definition) {
    oxl_report("%s: TLS definition in %B section %A mismatches non-TLS definition in %B section %A",
               name, tls.file, *tls.definition, other.file, *other.definition);
  } else if (tls.definition) {
    oxl_report("%s: TLS definition in %B section %A mismatches non-TLS reference in %B", name,
               tls.file, *tls.definition, other.file);
  } else if (other.definition) {
    oxl_report("%s: TLS reference in %B mismatches non-TLS definition in %B section %A", name,
               tls.file, other.file, *other.definition);
  } else {
    oxl_report("%s: TLS reference in %B mismatches non-TLS reference in %B", name, tls.file,
               other.file);
  }
}

bool check_tls_agreement(const elf_link_hash_entry& entry, const incoming_symbol& symbol,
                         const elf_sym_record& elf_symbol) {
  const bool new_is_tls = elf_symbol.type() == STT_TLS;
  if (!entry.file() || new_is_tls == (entry.elf_type == STT_TLS))
    return true;

  const symbol_use old_use{*entry.file(), entry.is_defined() ? entry.def_section : nullptr};
  const symbol_use new_use{*symbol.file, is_definition(symbol) ? symbol.section : nullptr};
  report_tls_mismatch(entry.name, new_is_tls ? new_use : old_use, new_is_tls ? old_use : new_use);
  return oxl_fail(library_error::bad_value);
}

bool exports_nothing(const object_file& file) {
  return file.hide_symbols || (file.containing_archive && file.containing_archive->hide_symbols);
}

}  // namespace

bool is_definition(const incoming_symbol& symbol) {
  return !symbol.section->is_undefined() && !symbol.section->is_common();
}

std::optional<symbol_precedence> _oxl_elf_merge_symbol(link_info_record& info,
                                                       const incoming_symbol& symbol,
                                                       const elf_sym_record& elf_symbol) {
  // Another program's thread-local storage cannot be reached through its addresses.
  if (elf_symbol.type() == STT_TLS && symbol.section->info_kind == section_info_kind::just_symbols)
    return symbol_precedence{.skip = true};

  symbol_precedence result;
  result.entry = symbol.section->is_undefined()
                     ? &oxl_wrapped_link_hash_lookup_or_create(*symbol.file, info, symbol.name)
                     : &info.link_hash->lookup_or_create(symbol.name);
  elf_link_hash_entry& entry = as_elf_entry(result.entry->followed());
  if (symbol.file->target != info.output_file->target || entry.state == link_hash_new ||
      entry.file() == symbol.file)
    return result;

  if (!check_tls_agreement(entry, symbol, elf_symbol))
    return std::nullopt;
  if (elf_symbol.binding() == STB_GNU_UNIQUE)
    entry.unique_global = true;

  const elf_target_hooks& hooks = elf_hooks(*symbol.file);
  const bool new_is_weak = elf_symbol.binding() == STB_WEAK;
  const bool old_is_weak =
      entry.state == link_hash_undefined_weak || entry.state == link_hash_defined_weak;
  const bool old_is_undefined = entry.state == link_hash_undefined;
  const bool both_functions =
      hooks.is_function_type(elf_symbol.type()) && hooks.is_function_type(entry.elf_type);
  const bool one_gives_way =
      new_is_weak || old_is_weak || (old_is_undefined && is_definition(symbol));
  result.type_change_ok = one_gives_way || both_functions;
  result.size_change_ok = one_gives_way || old_is_undefined;

  if (new_is_weak && is_definition(symbol) && entry.is_defined()) {
    result.skip = true;
    elf_merge_st_other(entry, symbol, elf_symbol);
  }
  return result;
}

void elf_merge_st_other(elf_link_hash_entry& entry, const incoming_symbol& symbol,
                        const elf_sym_record& elf_symbol) {
  uint8_t visibility = elf_symbol.visibility();
  if (is_definition(symbol) && exports_nothing(*symbol.file) && visibility != STV_INTERNAL)
    visibility = STV_HIDDEN;
  // Apart from the default, the lower the number, the fewer may see the symbol.
  if (visibility != STV_DEFAULT &&
      (entry.visibility() == STV_DEFAULT || visibility < entry.visibility()))
    entry.set_visibility(visibility);
}

}  // namespace marlkit
