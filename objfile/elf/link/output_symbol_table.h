// The ".symtab" of a link's output, with its strings and extended section indexes. It is built in
// memory, local symbols first, and written in one go.
#pragma once

#include <cstdint>
#include <string_view>

#include "objfile/core/string_index_table.h"
#include "objfile/elf/class_ops.h"
#include "objfile/elf/records.h"
#include "objfile/link/link_info.h"

namespace marlkit {

class output_symbol_table {
 public:
  // The output must have been laid out.
  output_symbol_table(object_file& output, const link_info_record& info);

  // These return the symbol's index. Entries come after the inputs' symbols, each name once.
  uint32_t add(std::string_view name, const elf_sym_record& symbol);
  uint32_t add_entry(const link_hash_entry& entry, const elf_sym_record& symbol);
  // Asks for what adding the name is going to read, for a walk that adds names that lie scattered.
  void ask_for_slot(std::string_view name) const { names_.ask_for_slot(name); }

  // The null symbol, then one for each output section, whose `target_index` becomes its index.
  void add_section_symbols();

  // Turns a symbol whose value is relative to an input section into one of the output. False
  // when the section's output section is not in the file.
  [[nodiscard]] bool place(elf_sym_record& symbol, const section_record& section) const;

  void start_globals() { first_global_ = count_; }

  // Does nothing for an output that was laid out without a symbol table.
  [[nodiscard]] bool write();

 private:
  uint32_t append(elf_sym_record symbol, uint64_t name_offset);
  bool write_section(elf_shdr_record& header, byte_span bytes);

  object_file& output_;
  const link_info_record& info_;
  const elf_class_ops ops_;
  string_index_table names_;
  byte_vector symbols_;
  byte_vector extended_indexes_;
  uint32_t count_ = 0;
  uint32_t first_global_ = 0;
};

// Adds the entries of the link hash table: those forced to be local, and then all the others.
[[nodiscard]] bool elf_link_output_global_symbols(link_info_record& info,
                                                  output_symbol_table& symbols);

}  // namespace marlkit
