#include "objfile/elf/special_sections.h"

#include <array>

#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

using enum name_continuation;

constexpr uint64_t writable_data = SHF_WRITE | SHF_ALLOC;
constexpr uint64_t code = SHF_ALLOC | SHF_EXECINSTR;

constexpr elf_special_section special_sections[] = {
    {".bss", dot, SHT_NOBITS, writable_data},
    {".comment", nothing, SHT_PROGBITS},
    {".data", dot, SHT_PROGBITS, writable_data},
    {".data1", nothing, SHT_PROGBITS, writable_data},
    {".debug", nothing, SHT_PROGBITS},
    {".debug_line", nothing, SHT_PROGBITS},
    {".debug_info", nothing, SHT_PROGBITS},
    {".debug_abbrev", nothing, SHT_PROGBITS},
    {".debug_aranges", nothing, SHT_PROGBITS},
    {".dynamic", nothing, SHT_DYNAMIC, SHF_ALLOC},
    {".dynstr", nothing, SHT_STRTAB, SHF_ALLOC},
    {".dynsym", nothing, SHT_DYNSYM, SHF_ALLOC},
    {".fini", nothing, SHT_PROGBITS, code},
    {".fini_array", nothing, SHT_FINI_ARRAY, writable_data},
    {".gnu.linkonce.b", dot, SHT_NOBITS, writable_data},
    {".got", nothing, SHT_PROGBITS, writable_data},
    {".gnu.version", nothing, SHT_GNU_versym},
    {".gnu.version_d", nothing, SHT_GNU_verdef},
    {".gnu.version_r", nothing, SHT_GNU_verneed},
    {".gnu.liblist", nothing, SHT_GNU_LIBLIST, SHF_ALLOC},
    {".gnu.conflict", nothing, SHT_RELA, SHF_ALLOC},
    {".gnu.hash", nothing, SHT_GNU_HASH, SHF_ALLOC},
    {".hash", nothing, SHT_HASH, SHF_ALLOC},
    {".init", nothing, SHT_PROGBITS, code},
    {".init_array", nothing, SHT_INIT_ARRAY, writable_data},
    {".interp", nothing, SHT_PROGBITS},
    {".line", nothing, SHT_PROGBITS},
    {".note.GNU-stack", nothing, SHT_PROGBITS},
    {".note", anything, SHT_NOTE},
    {".preinit_array", nothing, SHT_PREINIT_ARRAY, writable_data},
    {".plt", nothing, SHT_PROGBITS, code},
    {".rodata", dot, SHT_PROGBITS, SHF_ALLOC},
    {".rodata1", nothing, SHT_PROGBITS, SHF_ALLOC},
    {".rela", anything, SHT_RELA},
    {".rel", anything, SHT_REL},
    {".shstrtab", nothing, SHT_STRTAB},
    {".strtab", nothing, SHT_STRTAB},
    {".symtab", nothing, SHT_SYMTAB},
    {".stab", suffix, SHT_STRTAB, 0, "str"},
    {".text", dot, SHT_PROGBITS, code},
    {".tbss", dot, SHT_NOBITS, writable_data | SHF_TLS},
    {".tdata", dot, SHT_PROGBITS, writable_data | SHF_TLS},
    {".zdebug_line", nothing, SHT_PROGBITS},
    {".zdebug_info", nothing, SHT_PROGBITS},
    {".zdebug_abbrev", nothing, SHT_PROGBITS},
    {".zdebug_aranges", nothing, SHT_PROGBITS},
};

// The character after the dot of each row above. A section's name is looked up whenever the
// section is made or entered; these few bytes stay in the cache and turn down nearly every row
// without a visit to the row or its prefix.
constexpr auto second_characters = [] {
  std::array<char, std::size(special_sections)> characters{};
  for (size_t row = 0; row < characters.size(); ++row)
    characters[row] = special_sections[row].prefix[1];
  return characters;
}();

bool matches(const elf_special_section& row, std::string_view name, bool uses_rela) {
  if (!name.starts_with(row.prefix))
    return false;
  const std::string_view rest = name.substr(row.prefix.size());
  const bool ends_or_has_dot = rest.empty() || rest.front() == '.';
  switch (row.continuation) {
    case nothing: return rest.empty();
    case dot: return ends_or_has_dot;
    case suffix: return rest.ends_with(row.suffix);
    // Where RELA is the rule, a name like ".reloc" is no REL section.
    case anything: return ends_or_has_dot || !(uses_rela && row.type == SHT_REL);
  }
  return false;
}

const elf_special_section* library_special_section(std::string_view name, bool uses_rela) {
  if (name.size() < 2)
    return nullptr;
  for (size_t row = 0; row < second_characters.size(); ++row) {
    if (second_characters[row] == name[1] && matches(special_sections[row], name, uses_rela))
      return &special_sections[row];
  }
  return nullptr;
}

}  // namespace

const elf_special_section* _oxl_elf_get_special_section(std::string_view name,
                                                        std::span<const elf_special_section> table,
                                                        bool uses_rela) {
  for (const elf_special_section& row : table) {
    if (matches(row, name, uses_rela))
      return &row;
  }
  return nullptr;
}

const elf_special_section* _oxl_elf_get_sec_type_attr(const object_file& file,
                                                      const section_record& section) {
  if (file.is_elf()) {
    const elf_special_section* own_row = _oxl_elf_get_special_section(
        section.name, elf_hooks(file).special_sections, section.uses_rela);
    if (own_row)
      return own_row;
  }
  return library_special_section(section.name, section.uses_rela);
}

uint32_t oxl_elf_get_default_section_type(section_flags flags) {
  const bool is_loaded = (flags & (LOAD | CONTENTS)) && !(flags & NEVER_LOAD);
  return (flags & ALLOC) && !is_loaded ? SHT_NOBITS : SHT_PROGBITS;
}

}  // namespace marlkit
