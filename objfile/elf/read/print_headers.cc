#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/read/printing.h"
#include "objfile/elf/read/strings.h"
#include "objfile/elf/read/versions.h"
#include "support/catalogue.h"

namespace marlkit {
namespace {

enum class dynamic_value { number, string };

struct dynamic_tag {
  uint64_t tag;
  std::string_view name;
  dynamic_value value = dynamic_value::number;
};

constexpr dynamic_tag dynamic_tags[] = {
    {DT_NEEDED, "NEEDED", dynamic_value::string},
    {DT_PLTRELSZ, "PLTRELSZ"},
    {DT_PLTGOT, "PLTGOT"},
    {DT_HASH, "HASH"},
    {DT_STRTAB, "STRTAB"},
    {DT_SYMTAB, "SYMTAB"},
    {DT_RELA, "RELA"},
    {DT_RELASZ, "RELASZ"},
    {DT_RELAENT, "RELAENT"},
    {DT_STRSZ, "STRSZ"},
    {DT_SYMENT, "SYMENT"},
    {DT_INIT, "INIT"},
    {DT_FINI, "FINI"},
    {DT_SONAME, "SONAME", dynamic_value::string},
    {DT_RPATH, "RPATH", dynamic_value::string},
    {DT_SYMBOLIC, "SYMBOLIC"},
    {DT_REL, "REL"},
    {DT_RELSZ, "RELSZ"},
    {DT_RELENT, "RELENT"},
    {DT_PLTREL, "PLTREL"},
    {DT_DEBUG, "DEBUG"},
    {DT_TEXTREL, "TEXTREL"},
    {DT_JMPREL, "JMPREL"},
    {DT_BIND_NOW, "BIND_NOW"},
    {DT_INIT_ARRAY, "INIT_ARRAY"},
    {DT_FINI_ARRAY, "FINI_ARRAY"},
    {DT_INIT_ARRAYSZ, "INIT_ARRAYSZ"},
    {DT_FINI_ARRAYSZ, "FINI_ARRAYSZ"},
    {DT_RUNPATH, "RUNPATH", dynamic_value::string},
    {DT_FLAGS, "FLAGS"},
    {DT_PREINIT_ARRAY, "PREINIT_ARRAY"},
    {DT_PREINIT_ARRAYSZ, "PREINIT_ARRAYSZ"},
    {DT_CHECKSUM, "CHECKSUM"},
    {DT_PLTPADSZ, "PLTPADSZ"},
    {DT_MOVEENT, "MOVEENT"},
    {DT_MOVESZ, "MOVESZ"},
    {DT_FEATURE, "FEATURE"},
    {DT_POSFLAG_1, "POSFLAG_1"},
    {DT_SYMINSZ, "SYMINSZ"},
    {DT_SYMINENT, "SYMINENT"},
    {DT_GNU_HASH, "GNU_HASH"},
    {DT_CONFIG, "CONFIG", dynamic_value::string},
    {DT_DEPAUDIT, "DEPAUDIT", dynamic_value::string},
    {DT_AUDIT, "AUDIT", dynamic_value::string},
    {DT_PLTPAD, "PLTPAD"},
    {DT_MOVETAB, "MOVETAB"},
    {DT_SYMINFO, "SYMINFO"},
    {DT_VERSYM, "VERSYM"},
    {DT_RELACOUNT, "RELACOUNT"},
    {DT_RELCOUNT, "RELCOUNT"},
    {DT_FLAGS_1, "FLAGS_1"},
    {DT_VERDEF, "VERDEF"},
    {DT_VERDEFNUM, "VERDEFNUM"},
    {DT_VERNEED, "VERNEED"},
    {DT_VERNEEDNUM, "VERNEEDNUM"},
    {DT_AUXILIARY, "AUXILIARY", dynamic_value::string},
    {DT_USED, "USED"},
    {DT_FILTER, "FILTER", dynamic_value::string},
};

const char* heading(const char* text) {
  return tr_in(library_domain, text);
}

void print_program_header(const object_file& file, std::string& out,
                          const elf_phdr_record& segment) {
  const auto address = [&](uint64_t value) { return oxl_sprintf_vma(file, value); };
  const auto permission = [&](uint64_t flag, char letter) {
    return segment.p_flags & flag ? letter : '-';
  };
  const std::string number = format("0x%lx", segment.p_type);
  format_to(out, "%8s off    0x%s vaddr 0x%s paddr 0x%s align 2**%u\n",
            get_segment_type(segment.p_type).value_or(number), address(segment.p_offset),
            address(segment.p_vaddr), address(segment.p_paddr), oxl_log2(segment.p_align));
  format_to(out, "         filesz 0x%s memsz 0x%s flags %c%c%c", address(segment.p_filesz),
            address(segment.p_memsz), permission(PF_R, 'r'), permission(PF_W, 'w'),
            permission(PF_X, 'x'));
  if (const uint64_t other_flags = segment.p_flags & ~uint64_t{PF_R | PF_W | PF_X})
    format_to(out, " %lx", other_flags);
  out += '\n';
}

bool print_dynamic_entry(object_file& file, std::string& out, const elf_dyn_record& entry,
                         uint32_t string_section) {
  const dynamic_tag* known = std::ranges::find(dynamic_tags, entry.d_tag, &dynamic_tag::tag);
  const bool is_known = known != std::end(dynamic_tags);
  format_to(out, "  %-20s ", is_known ? std::string(known->name) : format("0x%lx", entry.d_tag));
  if (!is_known || known->value == dynamic_value::number) {
    format_to(out, "0x%s\n", oxl_sprintf_vma(file, entry.d_val));
    return true;
  }
  const auto text = oxl_elf_string_from_elf_section(file, string_section, entry.d_val);
  if (text)
    format_to(out, "%s\n", *text);
  return text.has_value();
}

bool print_dynamic_section(object_file& file, std::string& out, section_record& section) {
  out += heading("\nDynamic Section:\n");
  if (!section.has(CONTENTS))
    return true;
  const std::optional<byte_vector> contents = oxl_malloc_and_get_section(file, section);
  const uint32_t index = _oxl_elf_section_from_oxl_section(section);
  if (!contents || index == SHN_BAD)
    return false;
  const uint32_t string_section = elf_data(file).section_headers[index]->sh_link;
  for (size_t offset = 0; range_within(offset, elf_class_ops::dyn_size, contents->size());
       offset += elf_class_ops::dyn_size) {
    const elf_dyn_record entry = elf_class(file).swap_dyn_in(&(*contents)[offset]);
    if (entry.d_tag == DT_NULL)
      break;
    if (!print_dynamic_entry(file, out, entry, string_section))
      return false;
  }
  return true;
}

void print_version_definitions(const elf_file_record& elf, std::string& out) {
  out += heading("\nVersion definitions:\n");
  for (const elf_verdef_record& definition : elf.verdefs) {
    format_to(out, "%d 0x%2.2x 0x%8.8lx %s\n", definition.vd_ndx, definition.vd_flags,
              definition.vd_hash, definition.node_name.value_or("<corrupt>"));
    if (definition.auxiliaries.size() <= 1)
      continue;
    out += '\t';
    for (const elf_verdaux_record& parent : std::span(definition.auxiliaries).subspan(1))
      format_to(out, "%s ", parent.name);
    out += '\n';
  }
}

void print_version_references(const elf_file_record& elf, std::string& out) {
  out += heading("\nVersion References:\n");
  for (const elf_verneed_record& need : elf.verrefs) {
    format_to(out, heading("  required from %s:\n"), need.file_name);
    for (const elf_vernaux_record& entry : need.auxiliaries) {
      format_to(out, "    0x%8.8lx 0x%2.2x %2.2d %s\n", entry.vna_hash, entry.vna_flags,
                entry.vna_other, entry.name);
    }
  }
}

}  // namespace

bool _oxl_elf_print_private_oxl_data(object_file& file, std::string& out) {
  const elf_file_record& elf = elf_data(file);
  if (!elf.program_headers.empty())
    out += heading("\nProgram Header:\n");
  for (const elf_phdr_record& segment : elf.program_headers)
    print_program_header(file, out, segment);

  section_record* dynamic = oxl_get_section_by_name(file, ".dynamic");
  if ((dynamic && !print_dynamic_section(file, out, *dynamic)) || !ensure_version_tables(file))
    return false;
  if (elf.dynverdef_section != 0)
    print_version_definitions(elf, out);
  if (elf.dynverref_section != 0)
    print_version_references(elf, out);
  return true;
}

}  // namespace marlkit
