// The global symbol table of one link: every global or undefined symbol of every input meets its
// namesakes in one entry. The table owns the entries; they stay where they are until it dies.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objfile/core/name_hash_table.h"
#include "objfile/core/object_file.h"
#include "support/arena.h"

namespace marlkit {

enum link_hash_type : uint8_t {
  link_hash_new,  // just made, nothing known
  link_hash_undefined,
  link_hash_undefined_weak,
  link_hash_defined,
  link_hash_defined_weak,
  link_hash_common,
  link_hash_indirect,  // another name for `link_target`
  link_hash_warning,   // stands in the table in place of `link_target`, to warn of its use
};

// The table's key is the entry's `name`. A link has an entry for every global name, so the fields
// are laid out to leave no room unused.
struct link_hash_entry : name_hash_entry {
  link_hash_type state = link_hash_new;
  bool referenced = false;
  unsigned common_alignment_power = 0;  // of a common

  // Undefined: the file whose reference made it so; null when the linker itself did.
  object_file* undef_file = nullptr;
  // Defined: the value is relative to the section.
  section_record* def_section = nullptr;
  uint64_t def_value = 0;
  // Common: the section receives the symbol when commons are allocated.
  section_record* common_section = nullptr;
  uint64_t common_size = 0;
  // Indirect or warning. The table holds a warning's text.
  link_hash_entry* link_target = nullptr;

  // These two take in the weak states.
  bool is_defined() const { return state == link_hash_defined || state == link_hash_defined_weak; }
  bool is_undefined() const {
    return state == link_hash_undefined || state == link_hash_undefined_weak;
  }

  // The entry at the end of all indirect and warning links.
  link_hash_entry& followed() {
    link_hash_entry* entry = this;
    while (entry->state == link_hash_indirect || entry->state == link_hash_warning)
      entry = entry->link_target;
    return *entry;
  }

  link_hash_entry& past_warning() { return state == link_hash_warning ? *link_target : *this; }

  void define(section_record& section, uint64_t value) {
    state = link_hash_defined;
    def_section = &section;
    def_value = value;
  }

  // The output address of a defined entry; 0 while its section has no output section.
  uint64_t address() const;

  // The file that refers to, defines or declares the symbol, by its state; may be null.
  object_file* file() const;
};
// The state, the mark and the alignment fit in one word, before six words of pointers and numbers.
static_assert(sizeof(link_hash_entry) == sizeof(name_hash_entry) + 7 * sizeof(uint64_t),
              "a link's entry is larger than its fields need");

// The flag comes last, so that a derived entry may put small fields in the room after it.
struct generic_link_hash_entry : link_hash_entry {
  symbol_record* output_symbol = nullptr;  // the input symbol that stands for it in the output
  bool written = false;                    // has gone to the output's symbol table
};

enum class link_table_kind { generic, elf };

// Makes generic_link_hash_entry records unless a derived table says otherwise.
class link_hash_table {
 public:
  explicit link_hash_table(link_table_kind kind = link_table_kind::generic) : table_kind(kind) {}
  link_hash_table(const link_hash_table&) = delete;
  link_hash_table& operator=(const link_hash_table&) = delete;
  virtual ~link_hash_table() = default;

  const link_table_kind table_kind;

  // The entry of a name, or null. `lookup_followed` goes on through indirect and warning entries.
  link_hash_entry* lookup(std::string_view name) const;
  link_hash_entry* lookup_followed(std::string_view name) const;

  // The entry of a name, made in state link_hash_new, with a copy of the name, when missing.
  link_hash_entry& lookup_or_create(std::string_view name);

  // Asks for what looking up a batch of names soon is going to read.
  void ask_for_lookups(std::span<const std::string_view> names) const {
    entries_.ask_for_lookups(names);
  }

  // All entries in table order, which decides the order of output symbols and of commons.
  std::vector<link_hash_entry*> entries();

  // Walks for which the order does not matter take the entries in the order in which they were
  // made. They lie in memory in that order, so this costs less than the scattered reads of the
  // table order. The walk must not add entries.
  template <std::invocable<link_hash_entry&> Visit>
  void for_each_entry(Visit visit) const {
    entries_.for_each(visit);
  }
  template <std::predicate<link_hash_entry&> Test>
  bool any_entry(Test test) const {
    bool found = false;
    entries_.for_each([&](link_hash_entry& entry) { found = found || test(entry); });
    return found;
  }

  // Puts a warning entry in the place of `entry` and returns it. The text is copied.
  link_hash_entry& attach_warning(link_hash_entry& entry, std::string_view text);
  // The text of a warning entry, which only the first call returns; later ones return no data.
  std::string_view take_warning_text(const link_hash_entry& warning);

  // The undefined list names the entries that archives are searched for. An entry stays on it
  // when its state changes, so readers check each state.
  void add_undef(link_hash_entry& entry);
  const std::vector<link_hash_entry*>& undefined_list() const { return undefined_; }
  void drop_resolved_from_undefined_list();

  // Grows whenever an entry joins the undefined list: a change calls for another archive search.
  size_t undefined_additions() const { return undefined_additions_; }

 protected:
  virtual link_hash_entry* new_entry(arena& storage);

 private:
  name_hash_table<link_hash_entry> entries_;
  // Few entries warn, and are left to wait here.
  std::unordered_map<const link_hash_entry*, std::string_view> warning_texts_;
  std::vector<link_hash_entry*> undefined_;
  size_t undefined_additions_ = 0;
};

}  // namespace marlkit
