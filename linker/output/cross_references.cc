#include "linker/output/cross_references.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "linker/layout/name_key.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "support/read_ahead.h"

namespace marlkit::vk {
namespace {

constexpr size_t file_column = 50;

struct listed_symbol {
  name_key name;
  const cref_entry* entry;
};

// Defining files come first, and within each kind the file seen last.
std::string format_entry(const listed_symbol& symbol, const reference_chain& references) {
  std::string text(symbol.name.text());
  text += ' ';
  size_t column = text.size();
  for (bool defines : {true, false}) {
    for (const symbol_reference& reference : references) {
      if (reference.defines != defines)
        continue;
      text.append(file_column - std::min(column, file_column), ' ');
      text += display_name(*reference.file);
      text += '\n';
      column = 0;
    }
  }
  return text;
}

}  // namespace

void cref_table::add_cref(std::string_view name, object_file* file, const section_record& section) {
  if (!file)
    return;
  symbol_reference& reference = reference_of(entry_for(name), file);
  if (!section.is_undefined() && !section.is_common())
    reference.defines = true;
}

cref_entry& cref_table::entry_for(std::string_view name) {
  if (!table_)
    table_.emplace();
  size_t count = table_->count();
  cref_entry& entry = table_->lookup(name, key_storage::copy);
  if (table_->count() != count)
    creation_order_.push_back(&entry);
  return entry;
}

// A file's symbols arrive together, so for a new file only the newest reference can be its own.
symbol_reference& cref_table::reference_of(cref_entry& entry, object_file* file) {
  if (std::exchange(current_file_, file) != file)
    current_file_is_new_ = files_seen_.insert(file).second;
  if (entry.newest_file == file)
    return references_[entry.newest];
  if (!current_file_is_new_) {
    for (uint32_t at = entry.newest; at != no_reference; at = references_[at].older) {
      if (references_[at].file == file)
        return references_[at];
    }
  }
  entry.newest_file = file;
  references_.push_back(
      {.file = file,
       .older = std::exchange(entry.newest, static_cast<uint32_t>(references_.size()))});
  return references_.back();
}

void cref_table::handle_asneeded_cref(as_needed_action action) {
  if (action == as_needed_action::not_needed)
    restore_snapshot();
  snapshot_.clear();
  snapshot_references_.clear();
  if (action == as_needed_action::try_library) {
    for (const cref_entry* entry : creation_order_)
      snapshot_.emplace_back(entry->name, entry->newest);
    snapshot_references_ = references_;
  }
}

// Entering the names in their old order gives the table its old order too.
void cref_table::restore_snapshot() {
  table_.reset();
  creation_order_.clear();
  references_ = std::move(snapshot_references_);
  for (const auto& [name, newest] : snapshot_) {
    cref_entry& entry = entry_for(name);
    entry.newest = newest;
    entry.newest_file = newest == no_reference ? nullptr : references_[newest].file;
  }
}

std::vector<const cref_entry*> cref_table::entries() {
  std::vector<const cref_entry*> all;
  if (table_)
    table_->traverse([&](const cref_entry& entry) { all.push_back(&entry); });
  return all;
}

const link_hash_entry* cref_table::symbol_of(const cref_entry& entry) {
  const link_hash_entry* symbol = link_info_.link_hash->lookup_followed(entry.name);
  if (!symbol)
    messages_.einfo("%P: symbol `%T' missing from main hash table\n", entry.name);
  return symbol;
}

void cref_table::output_cref(FILE* stream) {
  messages_.lfinfo(stream, "\nCross Reference Table\n\n");
  print_to(stream, "%-*s%s", file_column, tr("Symbol"), tr("File\n"));
  if (!table_) {
    messages_.lfinfo(stream, "No symbols\n");
    return;
  }
  // The names lie one after another in one block, where the sort misses the cache less often than
  // among strings allocated one by one.
  const std::vector<const cref_entry*> known = entries();
  std::string names;
  std::vector<size_t> name_ends;
  name_ends.reserve(known.size());
  for (const cref_entry* entry : known) {
    names += messages_.demangled(entry->name);
    name_ends.push_back(names.size());
  }
  std::vector<listed_symbol> symbols;
  symbols.reserve(known.size());
  for (size_t at = 0, start = 0; at < known.size(); start = name_ends[at++])
    symbols.push_back(
        {name_key(std::string_view(names).substr(start, name_ends[at] - start)), known[at]});
  std::ranges::stable_sort(symbols, {}, &listed_symbol::name);
  // In the order of the names, an entry of this table and its newest reference lie anywhere, the
  // one known only once the other has been read.
  const auto ask_for_entry = [](const listed_symbol& symbol) { ask_for(*symbol.entry); };
  const auto ask_for_newest_reference = [&](const listed_symbol& symbol) {
    if (symbol.entry->newest != no_reference)
      ask_for(references_[symbol.entry->newest]);
  };
  for (const listed_symbol& symbol :
       read_ahead<read_ahead_distance / 2>(symbols, ask_for_entry, ask_for_newest_reference)) {
    if (is_listed(*symbol.entry))
      put_to(stream, format_entry(symbol, references_of(*symbol.entry)));
  }
}

// Left out are symbols that reach no output section, and those known only to shared objects.
bool cref_table::is_listed(const cref_entry& entry) {
  const link_hash_entry* symbol = symbol_of(entry);
  if (!symbol || symbol->state != link_hash_defined)
    return true;
  if (!symbol->def_section->output_section)
    return false;
  const object_file* definer = symbol->def_section->owner;
  if (!definer || !definer->has(DYNAMIC))
    return true;
  return std::ranges::any_of(references_of(entry), [](const symbol_reference& reference) {
    return !reference.file->has(DYNAMIC);
  });
}

}  // namespace marlkit::vk
