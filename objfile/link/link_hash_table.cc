#include "objfile/link/link_hash_table.h"

namespace marlkit {

uint64_t link_hash_entry::address() const {
  return def_section->output_section ? def_section->output_address() + def_value : 0;
}

object_file* link_hash_entry::file() const {
  switch (state) {
    case link_hash_undefined:
    case link_hash_undefined_weak: return undef_file;
    case link_hash_defined:
    case link_hash_defined_weak: return def_section->owner;
    case link_hash_common: return common_section->owner;
    case link_hash_warning: return link_target->file();
    default: return nullptr;
  }
}

link_hash_entry* link_hash_table::lookup(std::string_view name) const {
  return entries_.find(name);
}

link_hash_entry* link_hash_table::lookup_followed(std::string_view name) const {
  link_hash_entry* entry = lookup(name);
  return entry ? &entry->followed() : nullptr;
}

link_hash_entry& link_hash_table::lookup_or_create(std::string_view name) {
  return entries_.lookup(name, key_storage::copy, [this] { return new_entry(entries_.arena()); });
}

std::vector<link_hash_entry*> link_hash_table::entries() {
  std::vector<link_hash_entry*> all;
  all.reserve(entries_.count());
  entries_.traverse([&](link_hash_entry& entry) { all.push_back(&entry); });
  return all;
}

link_hash_entry& link_hash_table::attach_warning(link_hash_entry& entry, std::string_view text) {
  link_hash_entry& warning = *new_entry(entries_.arena());
  warning.state = link_hash_warning;
  warning.link_target = &entry;
  warning_texts_.emplace(&warning, entries_.arena().copy(text));
  entries_.replace(entry.name, warning);
  return warning;
}

std::string_view link_hash_table::take_warning_text(const link_hash_entry& warning) {
  const auto taken = warning_texts_.extract(&warning);
  return taken ? taken.mapped() : std::string_view();
}

void link_hash_table::add_undef(link_hash_entry& entry) {
  entry.referenced = true;
  undefined_.push_back(&entry);
  ++undefined_additions_;
}

void link_hash_table::drop_resolved_from_undefined_list() {
  std::erase_if(undefined_, [](const link_hash_entry* entry) {
    return entry->state != link_hash_undefined && entry->state != link_hash_common;
  });
}

link_hash_entry* link_hash_table::new_entry(arena& storage) {
  return storage.make<generic_link_hash_entry>();
}

}  // namespace marlkit
