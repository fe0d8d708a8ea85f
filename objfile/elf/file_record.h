// What the ELF layer keeps beside the library's format-neutral records: one record for a file, one
// for each of its sections, and a larger kind of symbol. The file owns them all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/elf/attributes.h"
#include "objfile/elf/class_ops.h"
#include "objfile/elf/function_index.h"
#include "objfile/elf/hooks.h"
#include "objfile/elf/link_data.h"
#include "objfile/elf/records.h"
#include "objfile/elf/segment_entry.h"
#include "objfile/elf/strtab_builder.h"
#include "objfile/elf/version_records.h"
#include "objfile/lines/dwarf1_lookup.h"
#include "objfile/lines/dwarf2_lookup.h"
#include "objfile/lines/stabs_lookup.h"

namespace marlkit {

// The version lies in the space after the common record's flags, where it takes no room.
struct elf_symbol_record : symbol_record {
  uint16_t version = 0;  // from ".gnu.version"
  elf_sym_record internal;
};
static_assert(sizeof(elf_symbol_record) == sizeof(symbol_record) + sizeof(elf_sym_record),
              "the version no longer lies in the space after the common record's flags");

// What a section keeps about the group that it belongs to, or that it is.
struct elf_group_data {
  // Of a group's member: the group's name and, in a file being read, its group section.
  std::optional<std::string_view> name;
  section_record* section = nullptr;

  // Of a group section: its signature symbol when writing, and its members in section order. In a
  // copy or a link the members are still the input's sections.
  symbol_record* signature = nullptr;
  std::vector<section_record*> members;
};

// A relocation section by which a section's relocations are read or written: its header, and its
// index in an output (0 for none).
struct elf_relocation_section {
  elf_shdr_record* header = nullptr;
  uint32_t index = 0;
};

// How a section stands to other sections, beyond the relocation section that applies to it.
struct elf_section_relations {
  // The group that the section belongs to, or that it is.
  elf_group_data group;
  // The relocation section of the other kind, where the section has relocations of both.
  elf_relocation_section second_relocations;
  // The section that sh_link names for SHF_LINK_ORDER, which this one follows. In a copy it is
  // still the input's section.
  section_record* linked_to = nullptr;
};

struct elf_section_record : section_format_data {
  // In order: the section's ELF indexes, its rarer relations to other sections, its headers, and
  // what a link keeps of it. The indexes are 0 for none; the second is only set in an output.
  uint32_t this_idx = 0;
  uint32_t rel_idx = 0;
  // Few sections have a group, relocations of both kinds or a section to follow, so the record of
  // them is made on first need, in the section's arena. Like everything else that the record holds,
  // it is not the record's to destroy, so the record needs no destructor.
  elf_section_relations* relations = nullptr;

  // The section's header, and that of the relocation section that applies to it, or null. The
  // headers are held by pointer so that a file being read, which has tens of thousands of
  // sections, keeps each header only once: there they point into the file's table of headers. A
  // section made any other way has its own header in the file's section arena, and one being
  // written gets its relocations' header there when it first needs one.
  elf_shdr_record* this_hdr = nullptr;
  elf_shdr_record* rel_hdr = nullptr;

  elf_section_link_data link;

  elf_section_relations& relate(arena& storage) {
    if (!relations)
      relations = storage.make<elf_section_relations>();
    return *relations;
  }

  elf_group_data& group_data(arena& storage) { return relate(storage).group; }
  std::optional<std::string_view> group_name() const {
    return relations ? relations->group.name : std::nullopt;
  }
  section_record* sec_group() const { return relations ? relations->group.section : nullptr; }
  symbol_record* group_signature() const {
    return relations ? relations->group.signature : nullptr;
  }
  std::span<section_record* const> group_members() const {
    return relations ? std::span<section_record* const>(relations->group.members)
                     : std::span<section_record* const>();
  }

  elf_relocation_section& second_relocations(arena& storage) {
    return relate(storage).second_relocations;
  }
  elf_shdr_record* rel_hdr2() const {
    return relations ? relations->second_relocations.header : nullptr;
  }
  uint32_t rel_idx2() const { return relations ? relations->second_relocations.index : 0; }

  section_record* linked_to() const { return relations ? relations->linked_to : nullptr; }
  void set_linked_to(section_record* section, arena& storage) {
    relate(storage).linked_to = section;
  }
};
static_assert(std::is_trivially_destructible_v<elf_section_record>);

// What only a file being written has.
struct elf_output_state {
  std::optional<elf_strtab_builder> shstrtab_builder;  // none in a file opened for update
  elf_shdr_record null_header;
  bool machine_is_chosen = false;  // else e_machine follows from the architecture
  std::vector<elf_segment_entry> segment_map;
  std::optional<uint64_t> program_header_size;
  int64_t next_file_position = 0;

  // The symbol that stands for each section, by the section's `index`.
  std::vector<symbol_record*> section_symbols;
  uint32_t local_symbol_count = 0;

  // Set by a link: the input section that holds the call-frame header table, and the flags of the
  // PT_GNU_STACK segment (0 for no such segment).
  section_record* eh_frame_hdr_section = nullptr;
  uint32_t stack_flags = 0;

  // Runs when everything else has been written.
  std::function<bool(object_file&)> after_write;
};

// What only a file being read has.
struct elf_input_state {
  // Every section header as read, by ELF index; the sections made from them point into it, so it
  // keeps its size once read.
  std::vector<elf_shdr_record> stored_headers;
  // Set only while a section is being made from one of those headers, for the section to take.
  elf_shdr_record* header_of_next_section = nullptr;
  // The program headers as they were laid out, which the back end may have changed on writing.
  std::vector<elf_phdr_record> segments;
  // Whether local and global symbols are mixed, so that the symbol table's sh_info means nothing.
  bool bad_symtab = false;
  std::optional<byte_span> build_id;

  // The caches of the source-line lookups.
  elf_function_index functions;
  std::unique_ptr<dwarf1_stash> dwarf1_state;
  std::unique_ptr<dwarf2_stash> dwarf2_state;
  stab_lookup_state stabs_line_state;
};

struct elf_core_facts {
  int32_t signal = 0;
  int32_t pid = 0;
  int32_t lwpid = 0;
  std::optional<std::string_view> program;
  std::optional<std::string_view> command;
  // The thread of the last QNX status note, to which the register notes after it belong.
  int64_t qnx_thread = 1;
};

struct elf_file_record : file_format_data {
  elf_ehdr_record file_header;
  bool flags_initialised = false;  // whether an output's e_flags have been set
  std::vector<elf_phdr_record> program_headers;
  // By ELF section index.
  std::vector<elf_shdr_record*> section_headers;

  elf_shdr_record symtab_hdr;
  elf_shdr_record shstrtab_hdr;
  elf_shdr_record strtab_hdr;
  elf_shdr_record symtab_shndx_hdr;
  elf_shdr_record dynsymtab_hdr;
  elf_shdr_record dynstrtab_hdr;
  elf_shdr_record dynversym_hdr;
  elf_shdr_record dynverref_hdr;
  elf_shdr_record dynverdef_hdr;

  // The ELF section indexes of those tables; 0 for none.
  uint32_t symtab_section = 0;
  uint32_t shstrtab_section = 0;
  uint32_t strtab_section = 0;
  uint32_t symtab_shndx_section = 0;
  uint32_t dynsymtab_section = 0;
  uint32_t dynversym_section = 0;
  uint32_t dynverref_section = 0;
  uint32_t dynverdef_section = 0;

  // Definition i has version index i + 1.
  std::vector<elf_verdef_record> verdefs;
  std::vector<elf_verneed_record> verrefs;
  std::optional<std::string_view> dt_name;  // a shared object's own name

  // The small-data base and the largest size of a small datum.
  uint64_t gp = 0;
  uint32_t gp_size = 0;
  bool has_ifunc_symbols = false;
  // By `attribute_vendor`.
  std::array<elf_vendor_attributes, 2> attributes;

  elf_input_state input;
  elf_output_state output;
  elf_core_facts core;
  elf_file_link_data link;

  uint32_t section_count() const { return static_cast<uint32_t>(section_headers.size()); }
};

// Whether a file is an ELF object or core file. Only then does it have an `elf_file_record`.
inline bool has_elf_data(const object_file& file) {
  return file.format_data && file.is_elf() && file.format != object_format::archive;
}
// Whether a section belongs to such a file; the pseudo-sections do not.
inline bool has_elf_data(const section_record& section) {
  return section.owner && has_elf_data(*section.owner);
}

inline elf_file_record& elf_data(const object_file& file) {
  return static_cast<elf_file_record&>(*file.format_data);
}
inline elf_section_record& elf_data(const section_record& section) {
  return static_cast<elf_section_record&>(*section.format_data);
}

// The symbol as an ELF symbol; null when it does not come from an ELF file.
inline elf_symbol_record* elf_symbol_from(symbol_record& symbol) {
  const bool is_elf = symbol.owner && has_elf_data(*symbol.owner);
  return is_elf ? static_cast<elf_symbol_record*>(&symbol) : nullptr;
}
inline const elf_symbol_record* elf_symbol_from(const symbol_record& symbol) {
  return elf_symbol_from(const_cast<symbol_record&>(symbol));
}

// Gives a file an empty ELF record.
void oxl_elf_allocate_object(object_file& file);
// An empty ELF record for a new section of the file, with the header that the file is making it
// from, or else with a blank header of its own.
elf_section_record* oxl_elf_new_section_record(object_file& file);

// The back end and the class of a file whose target is an ELF one.
const elf_target_hooks& elf_hooks(const object_file& file);
elf_class_ops elf_class(const object_file& file);

// The section made from the header with that index, if there is one.
section_record* oxl_section_from_elf_index(const object_file& file, uint32_t index);

// A section's ELF index. One that has none gives SHN_BAD and sets the library error.
uint32_t _oxl_elf_section_from_oxl_section(const section_record& section);

// Whether the file is an executable or a shared object, in which addresses are absolute.
inline bool is_linked_file(const object_file& file) {
  return file.has(EXEC_P | DYNAMIC);
}

// A section that takes no memory has address 0 in an ELF file, unless the user placed it.
inline bool has_elf_address(const section_record& section) {
  return section.has(ALLOC) || section.vma_set_by_user;
}

}  // namespace marlkit
