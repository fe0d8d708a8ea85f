#include "assembler/config/elf/elf_finisher.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "assembler/debug/stab_sections.h"
#include "assembler/directives/common_directives.h"
#include "objfile/elf/constants.h"
#include "objfile/elf/file_record.h"

namespace marlkit::qs {
namespace {

constexpr unsigned group_alignment_power = 2;
constexpr uint64_t group_word_size = 4;

// "name@version" is one version of a name and "name@@version" its default version, which only a
// definition can be. "name@@@version" is whichever of the two the symbol allows.
constexpr std::string_view default_version = "@@";
constexpr std::string_view adaptive_version = "@@@";

bool has_version_mark(std::string_view versioned_name, std::string_view mark) {
  return versioned_name.substr(versioned_name.find('@')).starts_with(mark);
}

}  // namespace

std::string_view elf_finisher::without_at_signs(std::string_view versioned_name, size_t count) {
  return symbols_.save_name(std::string(versioned_name).erase(versioned_name.find('@'), count));
}

// Giving a version to an undefined symbol, or calling it weak, is no reason to refer to it.
void elf_finisher::frob_file_before_adjust() {
  for (asm_symbol* symbol = symbols_.first(); symbol; symbol = symbol->next) {
    if (symbol->is_defined())
      continue;
    bool is_versioned = symbol->obj_data && symbol->obj_data->versioned_name;
    if (is_versioned) {
      std::string_view& name = *symbol->obj_data->versioned_name;
      if (has_version_mark(name, adaptive_version))
        name = without_at_signs(name, 2);
    }
    if ((is_versioned || symbol->has_flag(SYMBOL_WEAK)) && !symbol->is_used() &&
        !symbol->used_in_reloc)
      symbols_.remove(*symbol);
  }
}

symbol_fate elf_finisher::frob_symbol(asm_symbol& symbol) {
  symbol_fate fate = symbol_fate::keep;
  if (elf_obj_symbol_data* data = symbol.obj_data) {
    if (std::optional<expression> size = std::exchange(data->size, std::nullopt))
      settle_size(symbol, *size);
    if (data->versioned_name)
      fate = apply_version(symbol, *data->versioned_name);
  }
  // Whether it is weak reads the library symbol, which the write-out reads next anyway; whether it
  // is common reads its section, which few weak symbols need.
  if (symbol.is_weak() && symbol.is_common())
    diag_.bad("symbol `%s' can not be both weak and common", symbol.name);
  return fate;
}

void elf_finisher::settle_size(asm_symbol& symbol, const expression& size) {
  if (size.op != EXPR_SUBTRACT)
    return diag_.bad(".size expression too complicated to fix up");
  elf_fields(symbols_, symbol).st_size = symbols_.get_value(*size.add_symbol) +
                                         static_cast<uint64_t>(size.add_number) -
                                         symbols_.get_value(*size.op_symbol);
}

symbol_fate elf_finisher::apply_version(asm_symbol& symbol, std::string_view versioned_name) {
  if (!symbol.is_defined()) {
    symbol.set_name(versioned_name);
    if (has_version_mark(versioned_name, default_version)) {
      diag_.bad("invalid attempt to declare external version name as default in symbol `%s'",
                versioned_name);
      return symbol_fate::drop;
    }
  } else if (has_version_mark(versioned_name, adaptive_version)) {
    symbol.set_name(without_at_signs(versioned_name, 1));
  } else {
    add_versioned_twin(symbol, versioned_name);
  }
  return symbol_fate::keep;
}

// The twin joins the end of the chain, where the write-out has yet to resolve it.
void elf_finisher::add_versioned_twin(asm_symbol& symbol, std::string_view versioned_name) {
  asm_symbol& twin = symbols_.convert(symbols_.find_or_make(versioned_name));
  twin.set_segment(*symbol.section);
  twin.set_value(symbols_.get_value(symbol) - symbol.fragment->address());
  twin.set_frag(*symbol.fragment);
  symbols_.copy_symbol_attributes(twin, symbol);
  elf_fields(symbols_, twin).st_other = elf_fields(symbols_, symbol).st_other;
  if (symbol.is_weak())
    symbols_.set_weak(twin);
  if (symbol.is_external())
    symbols_.set_external(twin);
}

void elf_finisher::frob_file() {
  complete_stab_headers(output_, sections_);
  for (section_group& group : collect_groups())
    make_group_section(group);
  elf_data(output_).file_header.e_flags |= options_.elf_flags;
}

// In the order of their first members.
std::vector<elf_finisher::section_group> elf_finisher::collect_groups() const {
  std::vector<section_group> groups;
  std::unordered_map<std::string_view, size_t> index_of;
  for (section_record* section : grouped_) {
    const std::string_view name = *elf_data(*section).group_name();
    auto [entry, is_new] = index_of.try_emplace(name, groups.size());
    if (is_new)
      groups.push_back({name, {}});
    groups[entry->second].members.push_back(section);
  }
  return groups;
}

// The library fills in the flag word and the members' indexes when it writes the file.
void elf_finisher::make_group_section(section_group& group) {
  auto is_link_once = [](const section_record* member) { return member->has(LINK_ONCE); };
  section_flags flags = READONLY | CONTENTS_IN_MEMORY | GROUP;
  if (std::ranges::any_of(group.members, is_link_once)) {
    flags |= LINK_ONCE | LINK_ONCE_DISCARD;
    if (!std::ranges::all_of(group.members, is_link_once))
      diag_.warn("assuming all members of group `%s' are COMDAT", group.name);
  }

  // Without a symbol to name the group, the group section's own symbol must do it.
  const asm_symbol* signature = symbols_.find(group.name);
  bool has_signature = signature && signature->chained;
  section_record* section =
      oxl_make_section_anyway(output_, has_signature ? ".group" : group.name, flags);
  if (!section)
    diag_.fatal("can't create group: %s", oxl_errmsg());
  section->output_section = section;
  section->alignment_power = group_alignment_power;
  section->size = (group.members.size() + 1) * group_word_size;

  elf_section_record& elf = elf_data(*section);
  elf.this_hdr->sh_type = SHT_GROUP;
  elf_group_data& data = elf.group_data(output_.section_arena());
  data.members = std::move(group.members);
  if (has_signature)
    data.signature = signature->lib_symbol;
}

}  // namespace marlkit::qs
