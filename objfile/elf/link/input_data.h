// The symbols, relocations and contents of an ELF input, as the phases of a link share them.
// "Held" data stays with its file or section: every later phase sees the changes made to it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "objfile/elf/records.h"
#include "objfile/link/link_info.h"
#include "support/bytes.h"

namespace marlkit {

size_t elf_link_symbol_count(const object_file& file);

// The symbols below this index are looked at as local ones. In a file that mixes local and
// global symbols that is all of them.
size_t elf_link_local_count(const object_file& file);

// The index of the symbol that the first of the file's `sym_hashes` stands for.
size_t elf_link_first_global(const object_file& file);

// The entry of a global symbol, at the end of indirect and warning links; null when the index
// names a local symbol or none that the link has seen.
link_hash_entry* elf_link_entry_of(const object_file& file, size_t symbol_index);

[[nodiscard]] std::optional<std::vector<elf_sym_record>> elf_link_read_local_symbols(
    object_file& file);
[[nodiscard]] std::optional<std::vector<elf_sym_record>> elf_link_read_global_symbols(
    object_file& file);

// The file's local symbols, read on first use and held.
[[nodiscard]] std::optional<std::span<elf_sym_record>> elf_link_local_symbols(object_file& file);

// The name as the string table has it.
[[nodiscard]] std::optional<std::string_view> elf_link_symbol_name(object_file& file,
                                                                   const elf_sym_record& symbol);

// The section of a symbol's section index, a pseudo-section included; null when there is none.
section_record* elf_link_section_of(object_file& file, const elf_sym_record& symbol);

// The section's relocations with their symbol indexes checked, read on first use and held.
[[nodiscard]] std::optional<std::span<elf_rela_record>> _oxl_elf_link_read_relocs(
    section_record& section);

// The held relocations if there are any; else they are read into `scratch` and not held.
[[nodiscard]] std::optional<std::span<elf_rela_record>> _oxl_elf_link_read_relocs(
    section_record& section, std::vector<elf_rela_record>& scratch);

// The section's contents, read on first use and held. They keep their length when the section
// shrinks.
[[nodiscard]] std::optional<mutable_byte_span> elf_link_section_contents(section_record& section);

}  // namespace marlkit
