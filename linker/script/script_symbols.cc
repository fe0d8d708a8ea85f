#include "linker/script/script_symbols.h"

#include <string>

namespace marlkit::vk {

namespace {

void define_if_unknown(link_info_record& info, std::string_view name, uint64_t value) {
  link_hash_entry& entry = info.link_hash->lookup_or_create(name).followed();
  if (entry.state == link_hash_new || entry.state == link_hash_undefined)
    entry.define(absolute_section(), value);
}

void define_if_undefined(link_info_record& info, std::string_view name, uint64_t value) {
  link_hash_entry* entry = info.link_hash->lookup_followed(name);
  if (entry && entry->state == link_hash_undefined)
    entry->define(absolute_section(), value);
}

}  // namespace

bool awaits_definition(const link_hash_entry& entry) {
  return entry.state == link_hash_new || entry.state == link_hash_undefined ||
         entry.state == link_hash_common;
}

bool defines_symbol(const exp_assignment& assignment, const link_hash_table& symbols) {
  if (assignment.form != assignment_form::provide)
    return !assignment.sets_dot();
  const link_hash_entry* entry = symbols.lookup_followed(assignment.destination);
  return entry && awaits_definition(*entry);
}

void insert_undefined(link_hash_table& symbols, std::string_view name) {
  link_hash_entry& entry = symbols.lookup_or_create(name).followed();
  if (entry.state != link_hash_new)
    return;
  entry.state = link_hash_undefined;
  entry.undef_file = nullptr;
  symbols.add_undef(entry);
}

void lang_abs_symbol_at_beginning_of(link_info_record& info, std::string_view section_name,
                                     std::string_view symbol_name) {
  const section_record* section = oxl_get_section_by_name(*info.output_file, section_name);
  define_if_unknown(info, symbol_name, section ? section->vma : 0);
}

void lang_abs_symbol_at_end_of(link_info_record& info, std::string_view section_name,
                               std::string_view symbol_name) {
  const section_record* section = oxl_get_section_by_name(*info.output_file, section_name);
  define_if_unknown(info, symbol_name, section ? section->vma + section->size : 0);
}

void define_section_bound_symbols(link_info_record& info) {
  for (const section_record& section : info.output_file->sections) {
    const std::string name(section.name);
    define_if_undefined(info, ".startof." + name, section.vma);
    define_if_undefined(info, ".sizeof." + name, section.size);
  }
}

}  // namespace marlkit::vk
