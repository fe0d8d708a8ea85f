#include "objfile/elf/file_record.h"
#include "objfile/elf/read/printing.h"

namespace marlkit {
namespace {

constexpr uint16_t local_version = 0;
constexpr uint16_t base_version = 1;
constexpr size_t hidden_version_width = 10;

std::string_view version_name(const elf_file_record& elf, uint16_t index) {
  if (index == local_version)
    return "";
  if (index == base_version)
    return "Base";
  if (index <= elf.verdefs.size())
    return elf.verdefs[index - 1].node_name.value_or("");
  for (const elf_verneed_record& need : elf.verrefs) {
    for (const elf_vernaux_record& entry : need.auxiliaries) {
      if (entry.vna_other == index)
        return entry.name;
    }
  }
  return "";
}

void print_version(const elf_file_record& elf, std::string& out, uint16_t version) {
  if (elf.dynversym_section == 0 || (elf.dynverdef_section == 0 && elf.dynverref_section == 0))
    return;
  const std::string_view name = version_name(elf, version & VERSYM_VERSION);
  if (version & VERSYM_HIDDEN) {
    format_to(out, " (%s)", name);
    out.append(hidden_version_width - std::min(name.size(), hidden_version_width), ' ');
  } else {
    format_to(out, "  %-11s", name);
  }
}

void print_other_byte(std::string& out, uint8_t other) {
  switch (other) {
    case STV_DEFAULT: break;
    case STV_INTERNAL: out += " .internal"; break;
    case STV_HIDDEN: out += " .hidden"; break;
    case STV_PROTECTED: out += " .protected"; break;
    default: format_to(out, " 0x%02x", other);
  }
}

void print_in_full(const object_file& file, std::string& out, const symbol_record& symbol) {
  const elf_symbol_record* elf_symbol = elf_symbol_from(symbol);
  const elf_sym_record internal = elf_symbol ? elf_symbol->internal : elf_sym_record{};
  oxl_print_symbol_vandf(file, out, symbol);
  out += ' ';
  out += symbol.section ? symbol.section->name : "(*none*)";
  out += '\t';
  // The size of a common symbol has been printed as its value, so its alignment is shown here.
  const bool is_common = symbol.section && symbol.section->is_common();
  oxl_append_vma(file, out, is_common ? internal.st_value : internal.st_size);
  print_version(elf_data(file), out, elf_symbol ? elf_symbol->version : local_version);
  print_other_byte(out, internal.st_other);
  out += ' ';
  out += symbol.name;
}

}  // namespace

void oxl_elf_print_symbol(const object_file& file, std::string& out, const symbol_record& symbol,
                          symbol_print_style style) {
  switch (style) {
    case symbol_print_style::name: out += symbol.name; break;
    case symbol_print_style::more:
      format_to(out, "elf %s %lx", oxl_sprintf_vma(file, symbol.value), symbol.flags);
      break;
    case symbol_print_style::all: print_in_full(file, out, symbol); break;
  }
}

}  // namespace marlkit
