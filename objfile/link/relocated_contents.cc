#include "objfile/link/relocated_contents.h"

#include <algorithm>
#include <deque>

#include "objfile/core/error.h"
#include "support/temporary_setting.h"

namespace marlkit {
namespace {

reloc_result clear_relocation(reloc_record& reloc, const reloc_site& site) {
  if (reloc.address > site.data.size())
    return reloc_result::out_of_range;
  const reloc_result result =
      _oxl_clear_contents(*reloc.howto, site.file, site.data.subspan(reloc.address));
  reloc.symbol = &oxl_section_symbol(absolute_section());
  reloc.addend = 0;
  reloc.howto = &discarded_reloc_kind;
  if (site.output)
    reloc.address += site.section.output_offset;
  return result;
}

bool report_result(link_callback_table& callbacks, reloc_result result, const reloc_record& reloc,
                   const reloc_site& site) {
  const link_site where{&site.file, &site.section, reloc.address};
  switch (result) {
    case reloc_result::ok: return true;
    case reloc_result::undefined:
      return callbacks.undefined_symbol(reloc.symbol->name, where, true);
    case reloc_result::dangerous: return callbacks.reloc_dangerous(site.message, where);
    case reloc_result::overflow:
      return callbacks.reloc_overflow(nullptr, reloc.symbol->name, reloc.howto->name,
                                      static_cast<int64_t>(reloc.addend), where);
    default: return oxl_fail(library_error::bad_value);
  }
}

// For as long as it lives, the file's debugging sections, and any that no link has placed, are
// their own output sections.
class placement_in_own_file {
 public:
  explicit placement_in_own_file(object_file& file) {
    for (section_record& section : file.sections) {
      if (section.has(DEBUGGING) || !section.output_section) {
        output_sections_.emplace_back(section.output_section, &section);
        output_offsets_.emplace_back(section.output_offset, 0);
      }
    }
  }

 private:
  std::deque<temporary_setting<section_record*>> output_sections_;
  std::deque<temporary_setting<uint64_t>> output_offsets_;
};

// A back end may look up symbols by name. Commons are left out, as entering one would give the
// file a new section.
void enter_definitions(link_hash_table& table, symbol_span symbols) {
  for (const symbol_record* symbol : symbols) {
    if (symbol->has(SYMBOL_GLOBAL | SYMBOL_WEAK) && !symbol->section->is_undefined() &&
        !symbol->section->is_common())
      table.lookup_or_create(symbol->name).define(*symbol->section, symbol->value);
  }
}

}  // namespace

bool oxl_get_relocated_section_contents(link_info_record& info, section_record& section,
                                        mutable_byte_span contents, symbol_span symbols) {
  return section.owner->target->get_relocated_section_contents(info, section, contents, symbols);
}

bool oxl_generic_get_relocated_section_contents(link_info_record& info, section_record& section,
                                                mutable_byte_span contents, symbol_span symbols) {
  object_file& file = *section.owner;
  reloc_site site{.file = file,
                  .section = section,
                  .data = contents.first(section.extent()),
                  .output = info.relocatable ? info.output_file : nullptr};
  if (!oxl_get_section_contents(file, section, site.data))
    return false;
  std::optional<reloc_vector> relocs = oxl_canonicalize_reloc(file, section, symbols);
  if (!relocs)
    return false;

  for (reloc_record& reloc : *relocs) {
    const reloc_result result = reloc.symbol->section->is_discarded()
                                    ? clear_relocation(reloc, site)
                                    : oxl_perform_relocation(reloc, site);
    if (info.relocatable) {
      section.output_section->out_relocations.push_back(reloc);
      ++section.output_section->reloc_count;
    }
    if (!report_result(*info.callbacks, result, reloc, site))
      return false;
  }
  return true;
}

std::optional<byte_vector> oxl_simple_get_relocated_section_contents(object_file& file,
                                                                     section_record& section,
                                                                     symbol_span symbols) {
  const bool is_relocatable = (file.file_flags & (HAS_RELOC | EXEC_P | DYNAMIC)) == HAS_RELOC;
  if (!is_relocatable || !section.has_all(RELOC | CONTENTS))
    return oxl_malloc_and_get_section(file, section);
  if (!oxl_section_fits_file(file, section))
    return std::nullopt;

  link_callback_table quiet;
  link_hash_table table;
  std::optional<symbol_vector> own_symbols;
  if (symbols.empty()) {
    own_symbols = oxl_canonicalize_symtab(file);
    if (!own_symbols)
      return std::nullopt;
    symbols = *own_symbols;
    enter_definitions(table, symbols);
  }

  link_info_record info;
  info.callbacks = &quiet;
  info.output_file = &file;
  info.input_files = {&file};
  info.link_hash = &table;

  const placement_in_own_file placement(file);
  byte_vector contents(std::max(section.size, section.rawsize));
  if (!oxl_get_relocated_section_contents(info, section, contents, symbols))
    return std::nullopt;
  return contents;
}

}  // namespace marlkit
