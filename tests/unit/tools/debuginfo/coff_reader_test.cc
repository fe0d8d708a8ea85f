/*
 * Hands lists of COFF symbols built in memory to parse_coff and compares the model, printed as C
 * declarations, or the messages on stderr. Most tests build their entries with symbol() and need
 * no object file. The last one goes through an object_file instead, to check how the queries and
 * read_debugging_info answer for COFF and for another flavour.
 */
#include "objfile/core/coff.h"
#include "tests/unit/tools/debuginfo/fixtures.h"
#include "tools/debuginfo/coff/reader.h"
#include "tools/debuginfo/coff/storage_class.h"
#include "tools/debuginfo/read/read_debugging_info.h"

namespace marlkit::debuginfo {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// A type word keeps the basic type in its low four bits and derivations in two-bit fields above
// them. An array of arrays of int is thus 0xc0 | 0x30 | 4 = 0xf4.
constexpr uint16_t int_word = 4;
constexpr uint16_t struct_word = 8;
constexpr uint16_t enum_word = 10;
constexpr uint16_t pointer_to = 0x10;
constexpr uint16_t function_returning = 0x20;
constexpr uint16_t array_of = 0x30;

// An auxiliary entry takes up a symbol index of its own, so giving one shifts the index of every
// later symbol by one. The tag_index and end_index values in the tests count this way.
coff_debug_symbol symbol(std::string_view name, storage_class kind, uint16_t type, uint64_t value,
                         std::optional<coff_auxent> aux = {}) {
  return {.name = name,
          .address = value,
          .entry = {.value = value,
                    .type = type,
                    .storage_class = static_cast<uint8_t>(kind),
                    .aux_count = aux.has_value()},
          .aux = aux};
}

std::string declarations_from(const std::vector<coff_debug_symbol>& symbols) {
  debug_context model;
  EXPECT_TRUE(parse_coff(model, symbols, {}));
  return declarations_of(model);
}

std::string failure_of(const coff_debug_symbol& only) {
  debug_context model;
  return messages_of([&] { EXPECT_FALSE(parse_coff(model, {&only, 1}, {})); });
}

// Counting auxiliary entries, "early" has index 2, "s" 4, "e" 11 and "far" 15. So tag_index 4
// refers forward to a struct not read yet, and the end_index values 11 and 15 name the first
// symbol behind each definition. The tag_index of "far" names no symbol, which leaves its type
// undefined. Member "b" at byte 4 prints as bit 32, while the value of a bit field is already in
// bits. "open" has no auxiliary entry and so no array size.
TEST(coff_reader, reads_types_and_variables) {
  EXPECT_EQ(
      declarations_from({
          symbol("a.c", storage_class::file, 0, 17),
          symbol(".text", storage_class::is_static, 0, 0),
          symbol("early", storage_class::is_static, pointer_to | struct_word, 8,
                 {{.tag_index = 4}}),
          symbol("s", storage_class::struct_tag, struct_word, 0, {{.size = 8, .end_index = 11}}),
          symbol("a", storage_class::struct_member, int_word, 0),
          symbol("b", storage_class::struct_member, int_word, 4),
          symbol("c", storage_class::bit_field, int_word, 35, {{.size = 3}}),
          symbol(".eos", storage_class::end_of_members, 0, 0),
          symbol("e", storage_class::enum_tag, enum_word, 0, {{.end_index = 15}}),
          symbol("A", storage_class::enum_member, 11, 2),
          symbol(".eos", storage_class::end_of_members, 0, 0),
          symbol("far", storage_class::type_definition, struct_word, 0,
                 {{.tag_index = 2000000000}}),
          symbol("grid", storage_class::external, array_of << 2 | array_of | int_word, 0x20,
                 {{.dimensions = {3, 4}}}),
          symbol("open", storage_class::weak_external, array_of | int_word, 0x40),
      }),
      "a.c:\n"
      "static struct s /* id 1 */ *early /* 0x8 */;\n"
      "typedef int32 int;\n"
      "struct s { /* size 8 id 1 */\n"
      "  int a; /* bitpos 0 */\n"
      "  int b; /* bitpos 32 */\n"
      "  int c; /* bitsize 3, bitpos 35 */\n"
      "};\n"
      "enum e { A = 2 };\n"
      "typedef <undefined> far;\n"
      "*globals*:\n"
      "int grid[3][4] /* 0x20 */;\n"
      "int open[] /* 0x40 */;\n");
}

TEST(coff_reader, reads_a_function) {
  const coff_line lines[] = {{0, 0}, {1, 0x100}, {2, 0x120}, {0, 0}, {9, 0x130}};
  // The end of the function comes from this size, 0x100 + 0x90 = 0x190, and not from the value of
  // .ef, which is 0x180.
  coff_debug_symbol function = symbol("f", storage_class::external, function_returning | int_word,
                                      0x100, {{.function_size = 0x90}});
  function.lines = lines;
  EXPECT_EQ(declarations_from({
                symbol("a.c", storage_class::file, 0, 99),
                function,
                symbol(".bf", storage_class::function, 0, 0x100, {{.line = 20}}),
                symbol("x", storage_class::argument, int_word, 8),
                symbol("y", storage_class::register_parameter, int_word, 2),
                symbol(".bb", storage_class::block, 0, 0x110),
                symbol("v", storage_class::automatic, int_word, 4),
                symbol("r", storage_class::in_register, int_word, 5),
                symbol("n", storage_class::is_static, int_word, 0x800),
                symbol(".eb", storage_class::block, 0, 0x170),
                symbol(".ef", storage_class::function, 0, 0x180),
            }),
            "a.c:\n"
            "typedef int32 int;\n"
            "int f (int x /* 0x8 */, register int y /* 0x2 */)\n"
            "{ /* 0x100 */\n"
            "  /* file a.c line 20 addr 0x100 */\n"
            "  { /* 0x110 */\n"
            "    int v /* 0x4 */;\n"
            "    register int r /* 0x5 */;\n"
            "    static int n /* 0x800 */;\n"
            "    /* file a.c line 21 addr 0x120 */\n"
            "  } /* 0x170 */\n"
            "} /* 0x190 */\n");
}

TEST(coff_reader, reports_symbols_that_make_no_sense) {
  EXPECT_THAT(failure_of(symbol(".bf", storage_class::function, 0, 0)),
              EndsWith(": 0: .bf without preceding function\n"));
  EXPECT_THAT(failure_of(symbol(".ef", storage_class::function, 0, 0)),
              EndsWith(": 0: unexpected .ef\n\n"));
  // In 0x44 the first derivation field is empty and the second is not, and such a gap is refused.
  EXPECT_THAT(failure_of(symbol("v", storage_class::automatic, 0x44, 0)),
              EndsWith(": parse_coff_type: Bad type code 0x44\n"));
}

TEST(coff_reader, refuses_endlessly_nested_structs) {
  // Each member is a struct whose own members start at the next symbol and end beyond the list, so
  // reading it goes one level deeper per symbol until the reader gives up. The message shows the
  // type word it stopped at, 8 for a struct.
  const std::vector<coff_debug_symbol> symbols(
      100000, symbol("m", storage_class::struct_member, struct_word, 0, {{.end_index = 1000000}}));
  debug_context model;
  EXPECT_THAT(messages_of([&] { EXPECT_FALSE(parse_coff(model, symbols, {})); }),
              HasSubstr("Bad type code 0x8"));
}

// A file of the given flavour, with a file symbol and a COMDAT section.
struct one_symbol_file {
  // The members point at one another, so an instance has to stay where it was built. The format
  // data is filled in for any flavour, which leaves the flavour of the target as the only
  // difference between two instances.
  explicit one_symbol_file(object_flavour flavour) : target({.name = "t", .flavour = flavour}) {
    file.target = &target;
    file.format_data = std::make_unique<coff_file_data>();
    section.format_data = &section_data;
    section_data.comdat = &comdat;
    source.owner = &file;
    source.name = "a.c";
    source.native = &native;
  }

  target_vector target;
  object_file file{"f.o", io_direction::read};
  coff_comdat_record comdat{"group", 3};
  coff_section_data section_data;
  section_record section;
  coff_native_symbol native{.entry = {.storage_class = static_cast<uint8_t>(storage_class::file)}};
  coff_symbol source;
  symbol_vector symbols{&source};
};

TEST(coff_queries, answer_only_for_coff_files) {
  one_symbol_file coff(object_flavour::coff);
  EXPECT_EQ(oxl_coff_get_comdat_section(coff.file, coff.section), &coff.comdat);
  EXPECT_EQ(declarations_of(*read_debugging_info(coff.file, coff.symbols, when_absent::report)),
            "a.c:\n");
  // The entry now announces an auxiliary entry that the symbol does not have. The whole read fails
  // and returns null, not a model without that symbol.
  coff.native.entry.aux_count = 1;
  EXPECT_THAT(
      messages_of([&] { EXPECT_EQ(read_debugging_info(coff.file, coff.symbols, {}), nullptr); }),
      EndsWith(": oxl_coff_get_auxent failed: Invalid operation\n"));

  one_symbol_file elf(object_flavour::elf);
  EXPECT_EQ(oxl_coff_get_comdat_section(elf.file, elf.section), nullptr);
  debug_context model;
  // Called directly, parse_coff fails on the first symbol of an ELF file, whereas
  // read_debugging_info below reports that it recognized nothing.
  EXPECT_THAT(messages_of([&] { EXPECT_FALSE(parse_coff(model, elf.file, elf.symbols)); }),
              EndsWith(": oxl_coff_get_syment failed: Invalid operation\n"));
  EXPECT_THAT(messages_of([&] {
                EXPECT_EQ(read_debugging_info(elf.file, elf.symbols, when_absent::report), nullptr);
              }),
              EndsWith(": f.o: no recognized debugging information\n"));
}

}  // namespace
}  // namespace marlkit::debuginfo
