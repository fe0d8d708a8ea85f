#include "objfile/elf/link/archive_search.h"

#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>

#include "objfile/archive/archive.h"
#include "objfile/core/error.h"
#include "objfile/core/recognition.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/link/generic_symbols.h"
#include "support/format.h"
#include "support/name_map.h"

namespace marlkit {
namespace {

std::string_view without_version(std::string_view name) {
  return name.substr(0, name.find('@'));
}

// A default version, "name@@version", also satisfies "name@version" and "name".
link_hash_entry* _oxl_elf_archive_symbol_lookup(const link_hash_table& table,
                                                std::string_view name) {
  link_hash_entry* entry = table.lookup(name);
  const size_t at = entry ? std::string_view::npos : name.find("@@");
  if (at != std::string_view::npos) {
    entry = table.lookup(concat({name.substr(0, at), name.substr(at + 1)}));
    if (!entry)
      entry = table.lookup(name.substr(0, at));
  }
  return entry ? &entry->past_warning() : nullptr;
}

bool is_data_definition(const elf_target_hooks& hooks, const elf_sym_record& symbol) {
  const bool is_global = symbol.binding() == STB_GLOBAL || symbol.binding() >= STB_GNU_UNIQUE;
  const bool has_place = symbol.st_shndx != SHN_UNDEF && symbol.st_shndx != SHN_COMMON &&
                         (symbol.st_shndx < SHN_LORESERVE || symbol.st_shndx >= SHN_ABS);
  return is_global && has_place && !hooks.is_function_type(symbol.type());
}

// Only a definition of data is a reason to load a member for a name that is common.
bool defines_as_data(object_file& member, std::string_view name) {
  if (member.link_pass == finished_member_pass || !has_elf_data(member))
    return false;
  const auto symbols = elf_link_read_global_symbols(member);
  if (!symbols)
    return false;
  for (const elf_sym_record& symbol : *symbols) {
    if (elf_link_symbol_name(member, symbol) == name)
      return is_data_definition(elf_hooks(member), symbol);
  }
  return false;
}

// The first pass looks at the whole index. Later ones look only at the names that the members
// loaded since have made undefined or common, which is all that can have changed.
class archive_search {
 public:
  archive_search(object_file& archive, link_info_record& info)
      : archive_(archive),
        info_(info),
        table_(*info.link_hash),
        index_(archive_data(archive).index),
        settled_(index_.size()) {}

  bool run();

 private:
  bool consider(size_t position);
  object_file* object_at(size_t position);
  bool load(object_file& member, size_t position);
  void revisit(const link_hash_entry& entry);
  void index_names();

  object_file& archive_;
  link_info_record& info_;
  link_hash_table& table_;
  std::span<const archive_index_entry> index_;
  std::vector<bool> settled_;            // by position: the name has been seen defined
  std::unordered_set<uint64_t> loaded_;  // members, by their place in the file
  // The index's positions by name without its version: the last of each name, and from each
  // position the one of its name before it. Made on first use.
  static constexpr size_t no_position = SIZE_MAX;
  name_map<size_t> last_position_of_name_;
  std::vector<size_t> earlier_position_of_name_;
  std::set<size_t> pending_;
};

bool archive_search::run() {
  size_t additions = table_.undefined_additions();
  for (size_t position = 0; position < index_.size(); ++position) {
    if (!consider(position))
      return false;
  }
  while (additions != table_.undefined_additions()) {
    additions = table_.undefined_additions();
    for (auto next = pending_.begin(); next != pending_.end(); next = pending_.erase(next)) {
      if (!consider(*next))
        return false;
    }
  }
  return true;
}

bool archive_search::consider(size_t position) {
  const archive_index_entry& listed = index_[position];
  if (settled_[position] || loaded_.contains(listed.position))
    return true;
  const link_hash_entry* entry = _oxl_elf_archive_symbol_lookup(table_, listed.name);
  if (!entry || entry->state == link_hash_undefined_weak)
    return true;

  if (entry->state == link_hash_undefined) {
    object_file* member = object_at(position);
    return member && load(*member, position);
  }
  if (entry->state == link_hash_common) {
    object_file* member = object_at(position);
    return !member || !defines_as_data(*member, listed.name) || load(*member, position);
  }
  settled_[position] = true;
  return true;
}

object_file* archive_search::object_at(size_t position) {
  object_file* member = _oxl_generic_get_elt_at_index(archive_, position);
  return member && oxl_check_format(*member, object_format::object) ? member : nullptr;
}

bool archive_search::load(object_file& member, size_t position) {
  // Loaded already, the member lacks the name that the index promised.
  if (member.link_pass == finished_member_pass)
    return oxl_fail(library_error::bad_value);
  member.link_pass = finished_member_pass;
  loaded_.insert(index_[position].position);

  const size_t known_undefined = table_.undefined_list().size();
  if (!info_.callbacks->add_archive_element(member, index_[position].name) ||
      !member.target->link_add_symbols(member, info_))
    return false;

  for (const link_hash_entry* entry : std::span(table_.undefined_list()).subspan(known_undefined))
    revisit(*entry);
  // A weak symbol that turns common does not join the undefined list.
  if (has_elf_data(member)) {
    for (const link_hash_entry* entry : elf_data(member).link.sym_hashes) {
      if (entry && entry->state == link_hash_common)
        revisit(*entry);
    }
  }
  return true;
}

void archive_search::revisit(const link_hash_entry& entry) {
  if (earlier_position_of_name_.empty())
    index_names();
  const size_t* last = last_position_of_name_.find(without_version(entry.name));
  for (size_t at = last ? *last : no_position; at != no_position;
       at = earlier_position_of_name_[at])
    pending_.insert(at);
}

void archive_search::index_names() {
  earlier_position_of_name_.assign(index_.size(), no_position);
  for (size_t position = 0; position < index_.size(); ++position) {
    auto [last, made] =
        last_position_of_name_.try_emplace(without_version(index_[position].name), position);
    if (!made)
      earlier_position_of_name_[position] = std::exchange(last, position);
  }
}

}  // namespace

bool elf_link_add_archive_symbols(object_file& archive, link_info_record& info) {
  return check_archive_is_searchable(archive) && archive_search(archive, info).run();
}

}  // namespace marlkit
