#include "objfile/link/generic_symbols.h"

#include <algorithm>
#include <unordered_map>

#include "objfile/archive/archive.h"
#include "objfile/core/error.h"
#include "objfile/core/recognition.h"
#include "objfile/link/symbol_resolution.h"
#include "support/format.h"

namespace marlkit {
namespace {

bool wants_definition(const link_hash_entry& entry) {
  return entry.state == link_hash_undefined || entry.state == link_hash_common;
}

// A definition stands for its entry better than a common, and a common better than a reference.
void offer_as_output_symbol(generic_link_hash_entry& entry, symbol_record& symbol) {
  const symbol_record* chosen = entry.output_symbol;
  const bool is_common = symbol.section->is_common();
  if (chosen && (symbol.section->is_undefined() || (is_common && !chosen->section->is_undefined())))
    return;
  entry.output_symbol = &symbol;
  if (is_common)
    symbol.flags |= SYMBOL_OLD_COMMON;
}

enum class constructor_names { ignored, collected };

class generic_adder {
 public:
  generic_adder(link_info_record& info, constructor_names constructors)
      : info_(info), constructors_(constructors) {}

  bool add(object_file& file);

 private:
  using index_by_name = std::unordered_map<std::string_view, std::vector<size_t>>;

  bool add_object(object_file& file);
  bool add_archive(object_file& archive);
  const std::vector<size_t>* index_entries_for(const index_by_name& index,
                                               std::string_view name) const;
  bool try_member(object_file& archive, size_t entry_number);
  std::optional<bool> check_archive_element(object_file& member);

  link_info_record& info_;
  constructor_names constructors_;
};

bool generic_adder::add(object_file& file) {
  switch (file.format) {
    case object_format::object: return add_object(file);
    case object_format::archive: return check_archive_is_searchable(file) && add_archive(file);
    default: return oxl_fail(library_error::wrong_format);
  }
}

bool generic_adder::add_object(object_file& file) {
  if (!oxl_generic_link_read_symbols(file))
    return false;
  const symbol_vector& symbols = file.out_symbols;
  for (size_t i = 0; i < symbols.size(); ++i) {
    symbol_record& symbol = *symbols[i];
    if (!is_link_visible(symbol))
      continue;
    incoming_symbol incoming{.file = &file,
                             .name = symbol.name,
                             .flags = symbol.flags,
                             .section = symbol.section,
                             .value = symbol.value,
                             .string = symbol.name,
                             .collect = constructors_ == constructor_names::collected};
    // These come in pairs: an alias and its target, or a warning's text and the name warned of.
    const bool has_next = i + 1 < symbols.size();
    if (has_next && (symbol.has(SYMBOL_INDIRECT) || symbol.section->is_indirect()))
      incoming.string = symbols[++i]->name;
    else if (has_next && symbol.has(SYMBOL_WARNING))
      incoming.name = symbols[++i]->name;

    link_hash_entry* entry = _oxl_generic_link_add_one_symbol(info_, incoming);
    if (!entry)
      return false;
    // A set element that the linker did not take passes through to the output.
    const bool passes_through = symbol.has(SYMBOL_CONSTRUCTOR) && entry->state == link_hash_new;
    symbol.set_user_data(passes_through ? nullptr : entry);
    if (!passes_through && file.target == info_.output_file->target)
      offer_as_output_symbol(static_cast<generic_link_hash_entry&>(*entry), symbol);
  }
  return true;
}

bool generic_adder::add_archive(object_file& archive) {
  const std::vector<archive_index_entry>& listed = archive_data(archive).index;
  index_by_name index;
  for (size_t number = 0; number < listed.size(); ++number)
    index[listed[number].name].push_back(number);

  link_hash_table& table = *info_.link_hash;
  table.drop_resolved_from_undefined_list();
  ++archive.link_pass;
  // NOLINTNEXTLINE(modernize-loop-convert): the list grows as members are loaded.
  for (size_t next = 0; next < table.undefined_list().size(); ++next) {
    const link_hash_entry& entry = *table.undefined_list()[next];
    const std::vector<size_t>* numbers = index_entries_for(index, entry.name);
    for (size_t i = 0; numbers && i < numbers->size() && wants_definition(entry); ++i) {
      if (!try_member(archive, (*numbers)[i]))
        return false;
    }
  }
  return true;
}

const std::vector<size_t>* generic_adder::index_entries_for(const index_by_name& index,
                                                            std::string_view name) const {
  auto found = index.find(name);
  if (found == index.end() && info_.auto_import != 0)
    found = index.find(concat({"__imp_", name}));
  return found == index.end() ? nullptr : &found->second;
}

// A member that was not needed is looked at again only after another one has been loaded.
bool generic_adder::try_member(object_file& archive, size_t entry_number) {
  object_file* member = _oxl_generic_get_elt_at_index(archive, entry_number);
  if (!member)
    return false;
  if (member->link_pass == finished_member_pass || member->link_pass == archive.link_pass)
    return true;
  if (!oxl_check_format(*member, object_format::object)) {
    member->link_pass = finished_member_pass;
    return true;
  }

  const std::optional<bool> needed = check_archive_element(*member);
  if (!needed)
    return false;
  member->link_pass = *needed ? finished_member_pass : archive.link_pass;
  archive.link_pass += *needed;
  return true;
}

// Loads the member if the link needs it, and says whether it did; nothing on failure. A common
// symbol is no reason to: the link just takes its size.
std::optional<bool> generic_adder::check_archive_element(object_file& member) {
  if (!oxl_generic_link_read_symbols(member))
    return std::nullopt;
  for (const symbol_record* symbol : member.out_symbols) {
    const bool is_common = symbol->section->is_common();
    if (!is_common && !symbol->has(SYMBOL_GLOBAL | SYMBOL_INDIRECT | SYMBOL_WEAK))
      continue;
    link_hash_entry* entry = info_.link_hash->lookup_followed(symbol->name);
    if (!entry || !wants_definition(*entry))
      continue;

    const bool wanted_by_linker = entry->state == link_hash_undefined && !entry->undef_file;
    if (!is_common || wanted_by_linker) {
      if (!info_.callbacks->add_archive_element(member, symbol->name) ||
          (!is_common && !add_object(member)))
        return std::nullopt;
      return true;
    }
    if (entry->state == link_hash_common)
      entry->common_size = std::max(entry->common_size, symbol->address());
    else if (!make_entry_common(*entry, *entry->undef_file, *symbol->section, symbol->address()))
      return std::nullopt;
  }
  return false;
}

}  // namespace

bool oxl_generic_link_read_symbols(object_file& file) {
  if (!file.out_symbols.empty())
    return true;
  std::optional<symbol_vector> symbols = oxl_canonicalize_symtab(file);
  if (!symbols)
    return false;
  file.out_symbols = std::move(*symbols);
  file.symbol_count = file.out_symbols.size();
  return true;
}

bool is_link_visible(const symbol_record& symbol) {
  constexpr symbol_flags visible = SYMBOL_GLOBAL | SYMBOL_WEAK | SYMBOL_UNIQUE | SYMBOL_INDIRECT |
                                   SYMBOL_WARNING | SYMBOL_CONSTRUCTOR;
  return symbol.has(visible) || symbol.section->is_undefined() || symbol.section->is_common() ||
         symbol.section->is_indirect();
}

bool _oxl_generic_link_add_symbols(object_file& file, link_info_record& info) {
  return generic_adder(info, constructor_names::ignored).add(file);
}

bool _oxl_generic_link_add_symbols_collect(object_file& file, link_info_record& info) {
  return generic_adder(info, constructor_names::collected).add(file);
}

bool check_archive_is_searchable(object_file& archive) {
  if (archive.has_index || !oxl_openr_next_archived_file(archive, nullptr))
    return true;
  return oxl_fail(library_error::no_index);
}

}  // namespace marlkit
