#include "objfile/elf/link/global_symbol_adder.h"

#include <algorithm>
#include <bit>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/elf/link/symbol_precedence.h"
#include "objfile/elf/read/symbols.h"
#include "objfile/link/symbol_resolution.h"
#include "support/format.h"
#include "support/read_ahead.h"

namespace marlkit {
namespace {

// A file's names are looked up ahead and told to the callbacks this many at a time.
constexpr size_t names_told_at_once = 32;

// What an entry held before a symbol was added to it.
struct earlier_definition {
  object_file* file = nullptr;
  unsigned common_alignment_power = 0;
};

earlier_definition earlier_definition_of(const link_hash_entry& entry) {
  if (entry.state == link_hash_common)
    return {entry.file(), entry.common_alignment_power};
  return {.file = entry.is_defined() ? entry.file() : nullptr};
}

// An ELF common states its alignment, so none need be guessed from its size.
void set_common_alignment(link_hash_entry& common, const incoming_symbol& symbol,
                          const elf_sym_record& elf_symbol, const earlier_definition& earlier) {
  const unsigned power = elf_symbol.st_shndx == SHN_COMMON ? oxl_log2(elf_symbol.st_value)
                                                           : symbol.section->alignment_power;
  common.common_alignment_power = std::max(power, earlier.common_alignment_power);
}

unsigned known_alignment_power(const link_hash_entry& definition) {
  const unsigned of_value = std::countr_zero(definition.def_value);
  const section_record& section = *definition.def_section;
  return section.owner ? std::min(of_value, section.alignment_power) : of_value;
}

class global_symbol_adder {
 public:
  global_symbol_adder(object_file& file, link_info_record& info)
      : file_(file), info_(info), is_elf_link_(elf_hash_table(info) != nullptr) {}

  bool add_all();

 private:
  // Asks ahead for the entries of a batch of symbols' names, and tells the callbacks of them,
  // before add() looks them up and notices them one by one.
  void tell_of_names(std::span<const elf_sym_record> batch) const;
  std::optional<incoming_symbol> describe(const elf_sym_record& elf_symbol);
  section_record* thread_local_commons();
  bool add(const elf_sym_record& elf_symbol, link_hash_entry*& slot);

  void merge_elf_facts(elf_link_hash_entry& entry, const incoming_symbol& symbol,
                       const elf_sym_record& elf_symbol, const symbol_precedence& precedence,
                       const earlier_definition& earlier) const;
  void check_common_alignment(const link_hash_entry& entry, const elf_sym_record& elf_symbol,
                              const earlier_definition& earlier) const;
  void merge_size(elf_link_hash_entry& entry, const incoming_symbol& symbol, uint64_t size,
                  const symbol_precedence& precedence, const earlier_definition& earlier) const;
  void merge_type(elf_link_hash_entry& entry, const incoming_symbol& symbol, uint8_t type,
                  const symbol_precedence& precedence) const;

  bool add_version_aliases(elf_link_hash_entry& entry, const incoming_symbol& symbol,
                           const elf_sym_record& elf_symbol);
  bool add_alias(std::string_view name, const incoming_symbol& symbol,
                 const elf_sym_record& elf_symbol);
  void hide_unversioned_twins();

  object_file& file_;
  link_info_record& info_;
  const bool is_elf_link_;
  std::vector<elf_link_hash_entry*> non_default_versions_;
};

bool global_symbol_adder::add_all() {
  const auto symbols = elf_link_read_global_symbols(file_);
  if (!symbols)
    return false;
  std::vector<link_hash_entry*>& slots = elf_data(file_).link.sym_hashes;
  slots.assign(symbols->size(), nullptr);

  const auto tell = [this](std::span<const elf_sym_record> batch) { tell_of_names(batch); };
  for (const elf_sym_record& elf_symbol :
       read_ahead_batches<names_told_at_once>(std::span<const elf_sym_record>(*symbols), tell)) {
    const auto index = static_cast<size_t>(&elf_symbol - symbols->data());
    if (elf_symbol.binding() != STB_LOCAL && !add(elf_symbol, slots[index]))
      return false;
  }
  hide_unversioned_twins();
  return true;
}

// The entries of a file's symbols lie scattered over the table; those of a batch are asked for at
// once. A wrapped name is looked up under another key, which is only a wasted request.
void global_symbol_adder::tell_of_names(std::span<const elf_sym_record> batch) const {
  std::vector<std::string_view> names;
  names.reserve(batch.size());
  for (const elf_sym_record& elf_symbol : batch) {
    const std::optional<std::string_view> name =
        elf_symbol.binding() != STB_LOCAL ? elf_link_symbol_name(file_, elf_symbol) : std::nullopt;
    if (name)
      names.push_back(*name);
  }
  info_.link_hash->ask_for_lookups(names);
  if (info_.notice_all)
    info_.callbacks->notices_coming(names);
}

std::optional<incoming_symbol> global_symbol_adder::describe(const elf_sym_record& elf_symbol) {
  const std::optional<std::string_view> name = elf_link_symbol_name(file_, elf_symbol);
  if (!name)
    return std::nullopt;
  incoming_symbol symbol{.file = &file_,
                         .name = *name,
                         .flags = elf_binding_flags(elf_symbol),
                         .section = elf_link_section_of(file_, elf_symbol),
                         .value = elf_symbol.st_value};

  if (elf_symbol.st_shndx == SHN_COMMON) {
    symbol.value = elf_symbol.st_size;
    if (elf_symbol.type() == STT_TLS && !info_.relocatable)
      symbol.section = thread_local_commons();
  } else if (!symbol.section) {
    symbol.section = &absolute_section();
  } else if (symbol.section->kept_section) {
    symbol.section = &undefined_section();  // the copy that was kept defines it
  } else if (file_.has(EXEC_P)) {
    symbol.value -= symbol.section->vma;
  }
  return symbol.section ? std::optional(symbol) : std::nullopt;
}

section_record* global_symbol_adder::thread_local_commons() {
  constexpr std::string_view name = ".tcommon";
  if (section_record* section = oxl_get_section_by_name(file_, name))
    return section;
  return oxl_make_section(file_, name, ALLOC | IS_COMMON | SECTION_LINKER_CREATED | THREAD_LOCAL);
}

bool global_symbol_adder::add(const elf_sym_record& elf_symbol, link_hash_entry*& slot) {
  const std::optional<incoming_symbol> symbol = describe(elf_symbol);
  if (!symbol)
    return false;
  const std::optional<symbol_precedence> precedence =
      is_elf_link_ ? _oxl_elf_merge_symbol(info_, *symbol, elf_symbol) : symbol_precedence{};
  if (!precedence)
    return false;
  slot = precedence->entry;
  if (precedence->skip)
    return true;

  const bool is_common = symbol->section->is_common();
  if (!slot && is_common)
    slot = info_.link_hash->lookup(symbol->name);
  const auto earlier = slot ? earlier_definition_of(slot->followed()) : earlier_definition{};
  slot = _oxl_generic_link_add_one_symbol(info_, *symbol, slot);
  if (!slot)
    return false;
  slot = &slot->followed();

  if (is_common && slot->state == link_hash_common)
    set_common_alignment(*slot, *symbol, elf_symbol, earlier);
  if (!is_elf_link_)
    return true;
  elf_link_hash_entry& entry = as_elf_entry(*slot);
  merge_elf_facts(entry, *symbol, elf_symbol, *precedence, earlier);
  return add_version_aliases(entry, *symbol, elf_symbol);
}

// What ELF tells of a symbol beyond the generic rules: its size, type, visibility and uses.
void global_symbol_adder::merge_elf_facts(elf_link_hash_entry& entry, const incoming_symbol& symbol,
                                          const elf_sym_record& elf_symbol,
                                          const symbol_precedence& precedence,
                                          const earlier_definition& earlier) const {
  check_common_alignment(entry, elf_symbol, earlier);
  merge_size(entry, symbol, elf_symbol.st_size, precedence, earlier);
  merge_type(entry, symbol, elf_symbol.type(), precedence);
  elf_merge_st_other(entry, symbol, elf_symbol);
  entry.unique_global |= (symbol.flags & SYMBOL_UNIQUE) != 0;
  if (is_definition(symbol)) {
    entry.defined_by_object = true;
  } else {
    entry.referenced_by_object = true;
    entry.referenced_strongly |= elf_symbol.binding() != STB_WEAK;
  }
}

// Warns when a definition wins over a common that asked for more alignment than it has.
void global_symbol_adder::check_common_alignment(const link_hash_entry& entry,
                                                 const elf_sym_record& elf_symbol,
                                                 const earlier_definition& earlier) const {
  const bool common_came_first = earlier.common_alignment_power > 0;
  if (!entry.is_defined() || (!common_came_first && elf_symbol.st_shndx != SHN_COMMON))
    return;
  const unsigned wanted =
      common_came_first ? earlier.common_alignment_power : oxl_log2(elf_symbol.st_value);
  const unsigned given = known_alignment_power(entry);
  if (given >= wanted)
    return;

  const object_file& common_file = common_came_first ? *earlier.file : file_;
  const object_file* defining_file = common_came_first ? &file_ : earlier.file;
  if (defining_file) {
    oxl_report("Warning: alignment %u of symbol `%s' in %B is smaller than %u in %B",
               uint64_t{1} << given, entry.name, *defining_file, uint64_t{1} << wanted,
               common_file);
  } else {
    oxl_report(
        "Warning: alignment %u of common symbol `%s' in %B is greater than the alignment (%u) of its section %A",
        uint64_t{1} << wanted, entry.name, common_file, uint64_t{1} << given, *entry.def_section);
  }
}

void global_symbol_adder::merge_size(elf_link_hash_entry& entry, const incoming_symbol& symbol,
                                     uint64_t size, const symbol_precedence& precedence,
                                     const earlier_definition& earlier) const {
  const bool states_size = size != 0 && !symbol.section->is_undefined();
  if (states_size && (is_definition(symbol) || entry.symbol_size == 0)) {
    if (entry.symbol_size != 0 && entry.symbol_size != size && !precedence.size_change_ok) {
      // An absolute symbol belongs to no input.
      const object_file& earlier_file = earlier.file ? *earlier.file : *info_.output_file;
      oxl_report("Warning: size of symbol `%s' changed from %lu in %B to %lu in %B", symbol.name,
                 entry.symbol_size, earlier_file, size, file_);
    }
    entry.symbol_size = size;
  }
  if (entry.state == link_hash_common)
    entry.symbol_size = entry.common_size;
}

void global_symbol_adder::merge_type(elf_link_hash_entry& entry, const incoming_symbol& symbol,
                                     uint8_t type, const symbol_precedence& precedence) const {
  const bool had_type = entry.elf_type != STT_NOTYPE;
  if (type == STT_NOTYPE || (had_type && !is_definition(symbol)))
    return;
  if (had_type && entry.elf_type != type && !precedence.type_change_ok) {
    oxl_report("Warning: type of symbol `%s' changed from %d to %d in %B", symbol.name,
               entry.elf_type, type, file_);
  }
  entry.elf_type = type;
}

// "name@@version" is the default version, which also answers to "name" and "name@version".
bool global_symbol_adder::add_version_aliases(elf_link_hash_entry& entry,
                                              const incoming_symbol& symbol,
                                              const elf_sym_record& elf_symbol) {
  const size_t at = symbol.name.find('@');
  if (at == std::string_view::npos)
    return true;
  const std::string_view base = symbol.name.substr(0, at);
  const std::string_view rest = symbol.name.substr(at + 1);

  if (!rest.starts_with('@')) {
    if (is_definition(symbol))
      non_default_versions_.push_back(&entry);
    return true;
  }
  if (!is_definition(symbol) && entry.state != link_hash_common)
    return true;
  return add_alias(base, symbol, elf_symbol) && add_alias(concat({base, rest}), symbol, elf_symbol);
}

bool global_symbol_adder::add_alias(std::string_view name, const incoming_symbol& symbol,
                                    const elf_sym_record& elf_symbol) {
  incoming_symbol renamed = symbol;
  renamed.name = name;
  const auto precedence = _oxl_elf_merge_symbol(info_, renamed, elf_symbol);
  if (!precedence || precedence->skip)
    return precedence.has_value();

  link_hash_entry* added = _oxl_generic_link_add_one_symbol(info_, {.file = &file_,
                                                                    .name = name,
                                                                    .flags = SYMBOL_INDIRECT,
                                                                    .section = &indirect_section(),
                                                                    .string = symbol.name});
  if (!added)
    return false;
  link_hash_entry& alias = added->past_warning();
  if (alias.state == link_hash_indirect)
    _oxl_elf_link_hash_copy_indirect(as_elf_entry(alias.followed()), as_elf_entry(alias));
  return true;
}

// The assembler makes "name@version" as a second symbol beside "name"; only that one is to stay.
void global_symbol_adder::hide_unversioned_twins() {
  for (elf_link_hash_entry* versioned : non_default_versions_) {
    link_hash_entry* twin =
        info_.link_hash->lookup(versioned->name.substr(0, versioned->name.find('@')));
    if (!twin || twin == versioned || !twin->is_defined() || twin->state != versioned->state ||
        twin->def_section != versioned->def_section || twin->def_value != versioned->def_value)
      continue;
    as_elf_entry(*twin).forced_local = true;
    twin->state = link_hash_indirect;
    twin->link_target = versioned;
    _oxl_elf_link_hash_copy_indirect(*versioned, as_elf_entry(*twin));
  }
}

}  // namespace

bool elf_link_add_global_symbols(object_file& file, link_info_record& info) {
  return global_symbol_adder(file, info).add_all();
}

}  // namespace marlkit
