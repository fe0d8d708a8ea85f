/*
 * Reads ELF files built in memory and checks what the library makes of them. Two functions
 * describe sound samples, an object and a shared object, as lists of sections; tests turn these
 * into bytes, often after damaging an entry, and open them. Symbols are read before relocations,
 * which refer to the symbol list. The last tests cut a file at each length and overwrite each byte
 * of the samples, then read whatever still opens.
 */
#include "objfile/elf/read/relocations.h"
#include "objfile/elf/read/symbols.h"
#include "objfile/elf/read/versions.h"
#include "objfile/elf/target_base.h"
#include "tests/unit/objfile/elf/elf_fixture.h"

namespace marlkit {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using elf_reading = elf_fixture;

// Packs the last four bytes of a 16-byte symbol into one little-endian word: the info byte lowest,
// then a zero byte, then the section index in the upper half. A global function in section 2 gives
// 0x00020012.
constexpr uint32_t symbol_word(uint8_t binding, uint8_t type, uint32_t section) {
  return section << 16 | elf_symbol_info(binding, type);
}

// A group that holds the code and its relocations, a function "f" and a common symbol "c".
enum : uint32_t { group_index = 1, text_index, rela_index, symtab_index, strtab_index };
// Section indexes count the null header at 0, so the section with index n is sections[n - 1] here.
// The relocation word 0x201 means symbol 2 and type 1, and the value 4 of the common symbol is its
// alignment.
raw_elf small_object() {
  return {
      .sections = {
          {".group", SHT_GROUP, words({GRP_COMDAT, text_index, rela_index}), symtab_index, 1, 4},
          {.name = ".text", .contents = words({1, 2}), .flags = SHF_ALLOC | SHF_GROUP},
          {".rela.text", SHT_RELA, words({4, 0x201, -3u}), symtab_index, text_index, 12},
          {".symtab", SHT_SYMTAB,
           words({0, 0, 0, 0, 1, 4, 2, symbol_word(STB_GLOBAL, STT_FUNC, text_index), 3, 4, 100,
                  symbol_word(STB_GLOBAL, STT_OBJECT, 0xfff2)}),
           strtab_index, 1, 16},
          {".strtab", SHT_STRTAB, text_bytes("\0f\0c\0"sv)},
      }};
}

std::string printed(object_file& file, const symbol_record& symbol) {
  std::string line;
  file.target->print_symbol(file, line, symbol, symbol_print_style::all);
  return line;
}

TEST_F(elf_reading, sections_symbols_relocations_and_groups) {
  const auto file = read(small_object().bytes());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->target->name, "elf32-rx-le");
  ASSERT_THAT(section_names(*file), ElementsAre(".group", ".text"));
  section_record& group = *file->sections.first();
  section_record& text = *file->sections.last();
  EXPECT_TRUE(group.has_all(GROUP | EXCLUDE | LINK_ONCE));
  // Three words in the file but two here: the flags and .text remain, as .rela.text does not
  // become a section of its own.
  EXPECT_EQ(group.size, 8);
  EXPECT_EQ(display_name(text), ".text[f]");

  // The null symbol is left out, so the relocation's symbol 2 is symbols[1].
  const symbol_vector symbols = *oxl_canonicalize_symtab(*file);
  ASSERT_EQ(symbols.size(), 2);
  EXPECT_EQ(printed(*file, *symbols[0]), "00000004 g     F .text\t00000002 f");
  EXPECT_EQ(printed(*file, *symbols[1]), "00000064       O *COM*\t00000004 c");
  const reloc_record reloc = oxl_canonicalize_reloc(*file, text, symbols)->at(0);
  EXPECT_EQ(std::tuple(reloc.address, reloc.symbol, reloc.addend, reloc.howto->name),
            std::tuple(4, symbols[1], uint64_t{0} - 3, "R_RX_DIR32"));

  elf_symbol_cache cache;
  // The cache takes the file's own indexes, null symbol included, so 2 is "c". The index 3202
  // below agrees with 2 modulo 32 but lies past the table, and must give null.
  EXPECT_EQ(cache.oxl_sym_from_r_symndx(*file, 2)->st_size, 100);
  EXPECT_EQ(cache.oxl_sym_from_r_symndx(*file, 2 + 32 * 100), nullptr);
}

// A file opened for update makes its sections from the headers that it holds, whatever their
// names imply: ".text" implies no group.
TEST_F(elf_reading, a_file_opened_for_update_keeps_its_headers) {
  const auto file = in_memory(io_direction::both, {}, small_object().bytes());
  ASSERT_TRUE(oxl_check_format(*file, object_format::object));
  const section_record& text = *file->sections.last();
  // The header lacks SHF_EXECINSTR, which code sections normally carry, so flags made from the
  // name would differ.
  EXPECT_EQ(elf_data(text).this_hdr->sh_flags, SHF_ALLOC | SHF_GROUP);
  EXPECT_EQ(display_name(text), ".text[f]");
}

TEST_F(elf_reading, unsound_section_tables_are_refused) {
  const std::pair<const char*, std::function<void(std::vector<raw_elf::section>&)>> faults[] = {
      {"string tables that link to each other",
       [](auto& all) {
         all = {{"a", SHT_STRTAB, {0}, 2}, {"b", SHT_STRTAB, {0}, 1}};
       }},
      {"a third relocation section",
       [](auto& all) { all.insert(all.end(), 2, raw_elf::section(all[rela_index - 1])); }},
      {"a link outside the table", [](auto& all) { all[text_index - 1].link = 99; }},
      {"a wrong entry size", [](auto& all) { all[rela_index - 1].entsize = 8; }},
      {"a group larger than the file", [](auto& all) { all[0].claimed_size = 0xfffffff0; }},
      {"notes that share their bytes",
       [](auto& all) {
         // Twenty notes of 800 bytes claim 16000 bytes, far more than the whole file has, so they
         // cannot all have bytes of their own.
         all.insert(all.end(), 20, {.name = "n", .type = SHT_NOTE, .claimed_size = 800});
       }},
      {"a string table in a group",
       [](auto& all) {
         all[0].contents = words({0, text_index, strtab_index});
       }},
      {"a link-order link to no section",
       [](auto& all) {
         // The index is valid, but the symbol table there does not become a section that could
         // give the order.
         all.push_back({.name = "o", .link = symtab_index, .flags = SHF_LINK_ORDER});
       }},
  };
  for (const auto& [what, damage] : faults) {
    raw_elf object = small_object();
    damage(object.sections);
    EXPECT_FALSE(read(object.bytes())) << what;
  }
  // The messages of all eight runs gather here, and only three faults give one. The [3] is the
  // section's type, SHT_STRTAB, not its index, which is 5.
  EXPECT_THAT(reports, ElementsAre("f: Corrupt size field in group section header: 0xfffffff0",
                                   "f: unknown [3] section `.strtab' in group [.group]",
                                   "f: sh_link [4] in section `o' is incorrect"));
}

TEST_F(elf_reading, tables_larger_than_the_file_are_not_allocated) {
  raw_elf object = small_object();
  object.sections[rela_index - 1].claimed_size = 0xfffffff0;
  object.sections[symtab_index - 1].claimed_size = 0xfffffff0;
  // Opening still succeeds; the claimed sizes cause a failure only when the entries are asked for.
  const auto file = read(object.bytes());
  EXPECT_FALSE(oxl_canonicalize_symtab(*file));
  EXPECT_FALSE(oxl_canonicalize_reloc(*file, *file->sections.last(), {}));
  EXPECT_EQ(oxl_get_error(), library_error::file_truncated);
}

TEST_F(elf_reading, bad_indexes_are_reported_and_replaced) {
  raw_elf object = small_object();
  // This is a second relocation section for .text. Its word 0x301 names symbol 3, while the symbol
  // table ends at 2.
  object.sections.push_back({".rel.text", SHT_REL, words({0, 0x301}), symtab_index, text_index, 8});
  // The string table now ends after three bytes, just where the name of "c" would start.
  object.sections[strtab_index - 1].contents = text_bytes("\0f\0"sv);
  const auto file = read(object.bytes());
  const symbol_vector symbols = *oxl_canonicalize_symtab(*file);
  EXPECT_EQ(symbols[1]->name, "(null)");
  // Both relocation sections feed one list, with the entry of .rela.text first, so the bad
  // relocation is at 1.
  EXPECT_TRUE(oxl_canonicalize_reloc(*file, *file->sections.last(), symbols)
                  ->at(1)
                  .symbol->section->is_absolute());
  EXPECT_THAT(reports, ElementsAre("f: invalid string offset 3 >= 3 for section `.strtab'",
                                   "f(.text): relocation 0 has invalid symbol index 3"));
}

TEST_F(elf_reading, a_file_without_its_name_table_has_no_sections) {
  byte_vector bytes = small_object().bytes();
  // Byte 50 is the low byte of e_shstrndx, so the header no longer points at the name table. The
  // file is still accepted, but without sections.
  ++bytes[50];
  EXPECT_TRUE(read(bytes)->sections.empty());
  EXPECT_THAT(reports, ElementsAre("warning: f has a corrupt string table index - ignoring"));
}

TEST_F(elf_reading, functions_are_found_with_their_source_files) {
  const auto output = create();
  section_record& code = add_section(*output, ".text", code_flags, 64);
  // A local symbol belongs to the file symbol before it, so the order of these calls decides the
  // answers.
  add_symbol(*output, "a.c", absolute_section(), 0, SYMBOL_FILE);
  add_symbol(*output, "first", code, 4, SYMBOL_LOCAL);
  add_symbol(*output, "b.c", absolute_section(), 0, SYMBOL_FILE);
  add_symbol(*output, "hidden_by_twin", code, 16, SYMBOL_LOCAL);
  add_symbol(*output, "twin", code, 16, SYMBOL_LOCAL | SYMBOL_FUNCTION);
  add_symbol(*output, "table", code, 20, SYMBOL_LOCAL | SYMBOL_OBJECT);
  add_symbol(*output, "global", code, 32, SYMBOL_GLOBAL);
  const auto file = read(bytes_of(*output));
  const symbol_vector symbols = *oxl_canonicalize_symtab(*file);
  // Offset 3 lies before the first code symbol, and 15 still belongs to "first". At 24 the
  // function wins over the untyped symbol at the same address, and the data object at 20 is passed
  // over. The global symbol is found without a file name.
  const auto find = [&](uint64_t offset) {
    const auto place =
        file->target->find_nearest_line(*file, *file->sections.first(), symbols, offset);
    return place ? concat({place->file_name, ":", place->function_name}) : "";
  };
  EXPECT_THAT((std::array{find(3), find(15), find(24), find(32)}),
              ElementsAre("", "a.c:first", "b.c:twin", ":global"));
}

// One symbol "f" in the hidden version V2, with a PLT entry, and a need of version N of "lib".
enum : uint32_t { dynstr_index = 1, dynsym_index, verdef_index, verneed_index };
// Pairs of 16-bit fields share a word, low half first: 0x20002 is version index 2 with two names,
// and 0x80020000 gives 0 to the null symbol and index 2 with the hidden bit to "f". The strings
// start at 1 for "f", 3 for "V2", 6 for "lib" and 10 for "N". DT_FINI follows DT_NULL and must be
// ignored.
raw_elf shared_object() {
  return {.type = ET_DYN,
          .sections = {
              {".dynstr", SHT_STRTAB, text_bytes("\0f\0V2\0lib\0N\0"sv)},
              {".dynsym", SHT_DYNSYM,
               words({0, 0, 0, 0, 1, 0, 0, symbol_word(STB_GLOBAL, STT_FUNC, 0xfff1)}),
               dynstr_index, 1, 16},
              {".gnu.version_d", SHT_GNU_verdef,
               words({0x10001, 0x00001, 0x11, 20, 20, 0x00001, 0x20002, 0x22, 20, 0, 3, 8, 6, 0}),
               dynstr_index, 2},
              {".gnu.version_r", SHT_GNU_verneed, words({0x10001, 6, 16, 0, 0x33, 0x50000, 10, 0}),
               dynstr_index, 1},
              {".gnu.version", SHT_GNU_versym, words({0x80020000}), dynsym_index, 0, 2},
              {".dynamic", SHT_DYNAMIC,
               words({DT_NEEDED, 6, DT_INIT, 0x10, 0x12345, 1, DT_NULL, 0, DT_FINI, 0})},
              {".rela.plt", SHT_RELA, words({0x40, 0x101, 0x1c}), dynsym_index, 0, 12},
              {".plt"},
          }};
}

TEST_F(elf_reading, dynamic_section_and_versions_are_printed) {
  const auto file = read(shared_object().bytes());
  std::string text;
  ASSERT_TRUE(file->target->print_private_oxl_data(*file, text));
  // The first definition has no names, hence <corrupt>, yet the listing goes on. The second name
  // of V2 is its parent and gets a line of its own.
  EXPECT_EQ(text,
            "\nDynamic Section:\n"
            "  NEEDED               lib\n"
            "  INIT                 0x00000010\n"
            "  0x12345              0x00000001\n"
            "\nVersion definitions:\n"
            "1 0x01 0x00000011 <corrupt>\n"
            "2 0x00 0x00000022 V2\n"
            "\tlib \n"
            "\nVersion References:\n"
            "  required from lib:\n"
            "    0x00000033 0x00 05 N\n"
            "private flags = 0x0:\n");
  const symbol_vector symbols = *oxl_canonicalize_symtab(*file, symbol_table_kind::dynamic);
  EXPECT_EQ(printed(*file, *symbols.at(0)), "00000000 g    DF *ABS*\t00000000 (V2)         f");
  EXPECT_EQ(file->target->canonicalize_dynamic_reloc(*file, symbols)->at(0).address, 0x40);

  elf_data(*file).dt_name = "self";
  // Versions 1, 2 and 5 are taken, the last by the needed one. The added definition goes to
  // position 5 and takes its name from dt_name.
  ASSERT_TRUE(_oxl_elf_slurp_version_tables(*file, default_version::add));
  EXPECT_EQ(elf_data(*file).verdefs.at(5).node_name, "self");
}

TEST_F(elf_reading, version_tables_must_stay_inside_their_sections) {
  // In turn: a section too short for one 16-byte need, an impossible count, a definition with
  // index 0, and a next offset of 40, from where a 20-byte definition would run past the end at
  // 56.
  const std::function<void(std::vector<raw_elf::section>&)> faults[] = {
      [](auto& all) { all[verneed_index - 1].claimed_size = 8; },
      [](auto& all) { all[verneed_index - 1].info = 0xffffffff; },
      [](auto& all) { all[verdef_index - 1].contents[4] = 0; },
      [](auto& all) { all[verdef_index - 1].contents[16] = 40; },
  };
  for (const auto& damage : faults) {
    raw_elf object = shared_object();
    damage(object.sections);
    const auto file = read(object.bytes());
    EXPECT_FALSE(ensure_version_tables(*file));
    // A failure leaves no definitions behind, even where only the needs are damaged.
    EXPECT_TRUE(elf_data(*file).verdefs.empty());
  }
}

TEST_F(elf_reading, a_back_end_that_locates_plt_entries_gets_symbols_for_them) {
  struct plt_hooks : elf_target_hooks {
    bool has_plt_symbols() const override { return true; }
    std::optional<uint64_t> plt_symbol_value(size_t index, const section_record&,
                                             const reloc_record&) const override {
      return 16 + index;
    }
  } hooks;
  const auto file = read(shared_object().bytes());
  const symbol_vector symbols = *oxl_canonicalize_symtab(*file, symbol_table_kind::dynamic);
  // With the target's own hooks the result is an empty list, not a failure.
  EXPECT_TRUE(_oxl_elf_get_synthetic_symtab(*file, symbols)->empty());

  const elf_target_base target(*file->target, hooks);
  file->target = &target;
  const symbol_record& entry = *_oxl_elf_get_synthetic_symtab(*file, symbols)->at(0);
  // The name joins the symbol, the relocation's addend 0x1c and a suffix.
  EXPECT_EQ(std::tuple(entry.name, entry.section->name, entry.value),
            std::tuple("f+0x1c@plt", ".plt", 16));
}

// Reads all that the library offers, whatever the answers.
void read_everything(object_file& file) {
  std::string text;
  std::ignore = file.target->print_private_oxl_data(file, text);
  for (const symbol_table_kind kind : {symbol_table_kind::ordinary, symbol_table_kind::dynamic}) {
    // A failed symbol read counts as an empty list, so relocations are then read with no symbols
    // to refer to.
    const symbol_vector symbols = oxl_canonicalize_symtab(file, kind).value_or(symbol_vector{});
    for (const symbol_record* symbol : symbols)
      EXPECT_THAT(printed(file, *symbol), HasSubstr("\t"));
    for (section_record& section : file.sections) {
      std::ignore = oxl_canonicalize_reloc(file, section, symbols);
      if (section.has(CONTENTS))
        std::ignore = oxl_malloc_and_get_section(file, section);
    }
  }
}

TEST_F(elf_reading, every_truncation_is_refused_or_gives_true_answers) {
  // The library's own layout, in which the symbols come after the section headers.
  const auto output = create(HAS_RELOC);
  add_symbol(*output, "name", add_section(*output, ".text", code_flags, 8), 4, SYMBOL_GLOBAL);
  const byte_vector whole = bytes_of(*output);
  size_t recognised = 0;
  // The loop stops one byte short of the whole file, so the string table is cut in each file tried
  // and the name reads as "(null)" even where the symbols are complete.
  for (size_t size = 0; size < whole.size(); ++size) {
    const auto file = read({whole.begin(), whole.begin() + size});
    if (!file)
      continue;
    ++recognised;
    EXPECT_THAT(section_names(*file), ElementsAre(".text"));
    if (const auto symbols = oxl_canonicalize_symtab(*file)) {
      EXPECT_EQ(std::tuple(symbols->back()->name, symbols->back()->value), std::tuple("(null)", 4));
    }
  }
  // A file is recognised once its section headers are complete. After them come three symbols of
  // 16 bytes and six bytes of strings, so 54 lengths qualify.
  EXPECT_EQ(recognised, 3 * elf_class_ops::sym_size + "\0name\0"sv.size());
}

// Apart from the tab in printed symbols no result is checked; opening and reading just have to
// come to an end.
TEST_F(elf_reading, no_damaged_byte_breaks_the_reader) {
  for (const byte_vector& sound : {small_object().bytes(), shared_object().bytes()}) {
    for (size_t position = 0; position < sound.size(); ++position) {
      for (const uint8_t value : {0, 2, 3, 4, 0xff}) {
        byte_vector damaged = sound;
        damaged[position] = value;
        if (const auto file = read(damaged))
          read_everything(*file);
      }
    }
  }
}

}  // namespace
}  // namespace marlkit
