// A link without a linker: inputs are written through the library, and what the library and the
// link's callbacks report goes to one list.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objfile/archive/archive.h"
#include "objfile/core/recognition.h"
#include "objfile/link/link_info.h"
#include "support/format.h"
#include "tests/unit/library_fixture.h"

namespace marlkit {

// Without a section name a symbol is undefined, or common when it has a value.
struct symbol_sketch {
  std::string_view name;
  std::string_view section = {};
  // For a symbol with a section this is the offset in it; for a common symbol it is the size.
  uint64_t value = 0;
};

// A 32-bit address.
struct reloc_sketch {
  uint64_t offset = 0;
  std::string_view symbol;
};

struct section_sketch {
  std::string_view name;
  byte_vector contents;
  std::vector<reloc_sketch> relocs = {};
  // make_object() adds CONTENTS, and RELOC follows from the relocations, so neither belongs here.
  section_flags flags = ALLOC | LOAD;
};

// The fixture is its own callback table, so a derived class can override a callback and record
// what the link asks.
class link_fixture : public library_fixture, public link_callback_table {
 protected:
  link_fixture() { info.callbacks = this; }

  // Has to run before load(), place(), entry() or finish_link(), which use the output or the
  // symbol table made here. The output's target creates that table, since its kind depends on the
  // format.
  void start_link(std::string_view target) {
    output = new_object("out", target);
    info.output_file = output.get();
    info.link_hash = output->target->link_hash_table_create(*output);
  }

  // The order matters: symbols look up their sections by name, and relocations look up their
  // symbols in the finished list. Contents go in last, when the sections and their relocations are
  // complete. The file is then closed and opened again, so a link sees it as a reader would.
  object_file& make_object(const std::string& name, const std::vector<section_sketch>& sections,
                           const std::vector<symbol_sketch>& symbols) {
    unique_object_file file = new_object(name);
    for (const section_sketch& sketch : sections)
      oxl_make_section(*file, sketch.name, sketch.flags | CONTENTS)->size = sketch.contents.size();
    for (const symbol_sketch& sketch : symbols)
      add_symbol(*file, sketch);
    EXPECT_TRUE(oxl_set_symtab(*file, symbol_vector(file->out_symbols)));
    for (const section_sketch& sketch : sections)
      add_relocs(*file, sketch);
    for (const section_sketch& sketch : sections)
      EXPECT_TRUE(oxl_set_section_contents(*file, section(*file, sketch.name), sketch.contents));
    EXPECT_TRUE(oxl_close(file));
    return open_input(name, object_format::object);
  }

  // The name is fixed, so a second archive in one test would overwrite the first. The members
  // remain owned by inputs.
  object_file& make_archive(std::vector<object_file*> members) {
    unique_object_file archive = oxl_openw("lib.a", "elf32-rx-le");
    EXPECT_TRUE(oxl_set_format(*archive, object_format::archive));
    archive->has_index = true;
    oxl_set_archive_head(*archive, std::move(members));
    EXPECT_TRUE(oxl_close(archive));
    return open_input("lib.a", object_format::archive);
  }

  void load(object_file& file) {
    info.input_files.push_back(&file);
    ASSERT_TRUE(file.target->link_add_symbols(file, info));
  }

  // Gives the input section an output section of its own.
  section_record& place(section_record& input, uint64_t address) {
    // RELOC is taken off because the output section starts without relocations of its own.
    section_record& placed = *oxl_make_section(*output, input.name, input.flags & ~RELOC);
    placed.vma = placed.lma = address;
    placed.size = input.size;
    placed.output_section = input.output_section = &placed;
    // This order makes the final link fetch the bytes from the input section; without it the
    // output section would have a size but no source.
    placed.link_orders.push_back({.size = input.size, .payload = link_order_indirect{&input}});
    return placed;
  }

  // Runs the final link, and opens what it wrote.
  object_file& finish_link() {
    EXPECT_TRUE(output->target->final_link(*output, info));
    // Taken before the close, after which output must not be used. Naming the target makes the
    // file open in the format it was written in.
    const std::string_view target = output->target->name;
    EXPECT_TRUE(oxl_close(output));
    return open_input("out", object_format::object, target);
  }

  static section_record& section(const object_file& file, std::string_view name) {
    // The name must exist, since the result of the lookup is not checked.
    return *oxl_get_section_by_name(file, name);
  }
  static byte_vector contents(object_file& file, std::string_view name) {
    return oxl_malloc_and_get_section(file, section(file, name)).value();
  }
  // Asking for an unknown name creates an entry, so this cannot tell whether a symbol was seen.
  link_hash_entry& entry(std::string_view name) { return info.link_hash->lookup_or_create(name); }

  // The files are held by pointer, so references handed out stay valid as the list grows. Members
  // are destroyed in reverse, so info goes before the output and inputs it points to.
  std::vector<unique_object_file> inputs;
  unique_object_file output;
  link_info_record info;

 private:
  object_file& open_input(const std::string& name, object_format format, target_name target = {}) {
    object_file& file = *inputs.emplace_back(oxl_openr(name, target));
    EXPECT_TRUE(oxl_check_format(file, format));
    return file;
  }

  static void add_symbol(object_file& file, const symbol_sketch& sketch) {
    symbol_record& symbol = *file.out_symbols.emplace_back(&file.target->make_empty_symbol(file));
    symbol.name = sketch.name;
    symbol.value = sketch.value;
    // With neither section nor value the symbol is undefined. A section name, handled next,
    // overrides both choices.
    symbol.section = sketch.value != 0 ? &common_section() : &undefined_section();
    if (!sketch.section.empty()) {
      symbol.section = &section(file, sketch.section);
      symbol.flags = SYMBOL_GLOBAL;
    }
  }

  static void add_relocs(object_file& file, const section_sketch& sketch) {
    reloc_vector relocs;
    for (const reloc_sketch& reloc : sketch.relocs) {
      // The symbol must be listed in the same sketch, because the search result is used unchecked.
      relocs.push_back({*std::ranges::find(file.out_symbols, reloc.symbol, &symbol_record::name),
                        reloc.offset, 0, oxl_reloc_type_lookup(file, OXL_RELOC_32)});
      section(file, sketch.name).flags |= RELOC;
    }
    oxl_set_reloc(section(file, sketch.name), std::move(relocs));
  }
};

}  // namespace marlkit
