// What a link does that no option or RX input brings into play.

#include "linker/driver/link_pipeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "linker/driver/link_callbacks.h"
#include "linker/emulation/emulation_list.h"
#include "linker/layout/section_layout.h"
#include "linker/output/output_file.h"
#include "linker/output/statement_printer.h"
#include "linker/script/script_symbols.h"
#include "objfile/targets/registry.h"

namespace marlkit::vk {
namespace {

// Prepares a link job up to the point where a script is read. A test adds set elements or changes
// options first, then calls link, and looks at the symbols, statements and messages that result.
class link_pipeline : public testing::Test {
 protected:
  // The default target is asked of the emulation, so the emulation has to be chosen before it.
  link_pipeline() {
    oxl_init();
    info().callbacks = &callbacks_;
    job.choose_emulation(default_emulation_name);
    job.options.default_target = job.emulation->default_target();
    job.emulation->before_parse();
  }

  // The output goes to /dev/null: what the tests check is the state left in the job.
  void link(const std::string& script) {
    job.scripts.read_built_in_script(script);
    job.builder.add_output("/dev/null", setting_source::command_line);
    job.builder.add_output_statement();
    lang_process(job);
  }

  link_info_record& info() { return job.options.link_info; }

  // The symbol must be in the hash table, because the result of the lookup is dereferenced at
  // once.
  uint64_t value_of(std::string_view symbol) { return info().link_hash->lookup(symbol)->address(); }

  std::vector<uint64_t> data_values() {
    std::vector<uint64_t> values;
    job.script.for_each<data_statement>([&](auto& data) { values.push_back(data.value); });
    return values;
  }

  // All elements go to the one set of set_symbol. They must be added before link, which turns the
  // set into statements.
  void add_element(std::optional<std::string_view> name, uint64_t value,
                   reloc_code code = OXL_RELOC_32) {
    job.sets.add_set_entry(set_symbol, code, name, absolute_section(), value);
  }

  link_job job{"vk"};
  link_hash_entry set_symbol{{.name = "table"}};

 private:
  link_callback_table callbacks_;
};

TEST_F(link_pipeline, set_is_an_aligned_table_of_count_addresses_and_zero) {
  add_element("_GLOBAL_$I$100$low", 0x10);
  add_element(std::nullopt, 0x20);
  add_element("__GLOBAL_.D.200.high", 0x30);
  add_element("_GLOBAL_$I.300", 0x40);
  link("SECTIONS { .data 0x100 : { BYTE(9) SORT(CONSTRUCTORS) end = .; } }");

  EXPECT_THAT(data_values(), testing::ElementsAre(9, 4, 0x30, 0x10, 0x20, 0x40, 0));
  // BYTE(9) ends at 0x101, so the table is aligned to 0x104. Its six words, which are the count,
  // four addresses and the zero, take 0x18 bytes and end at 0x11c.
  EXPECT_EQ(value_of("table"), 0x104);
  EXPECT_EQ(value_of("end"), 0x11c);
}

TEST_F(link_pipeline, set_in_relocatable_output_holds_relocations) {
  info().relocatable = true;
  add_element("start_up", 8);
  link("SECTIONS { .data : { CONSTRUCTORS } }");

  std::vector<reloc_statement> relocations;
  job.script.for_each<reloc_statement>([&](auto& reloc) { relocations.push_back(reloc); });
  ASSERT_EQ(relocations.size(), 1);
  EXPECT_EQ(relocations[0].name, "start_up");
  EXPECT_EQ(relocations[0].addend_value, 8);
  // The count fills the first four bytes, so the first relocation stands at 4.
  EXPECT_EQ(relocations[0].output_offset, 4);
}

TEST_F(link_pipeline, map_shows_the_relocations_of_a_set) {
  info().relocatable = true;
  add_element("start_up", 8);
  link("SECTIONS { .data : { SORT(CONSTRUCTORS) } }");

  statement_printer printer(job.script, job.evaluator, info(), job.messages);
  // The printer writes to stderr here. The expected line gives the offset 4, just after the count,
  // the size 4 and the addend 8.
  testing::internal::CaptureStderr();
  printer.dprint_statement(job.script.statement_list, -1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::AllOf(testing::HasSubstr(" SORT (CONSTRUCTORS)\n"),
                             testing::HasSubstr(
                                 "0x0000000000000004        0x4 RELOC R_RX_DIR32 start_up+0x8\n")));
}

TEST_F(link_pipeline, set_element_from_the_library_leaves_its_set_for_the_linker_to_define) {
  cref_table references(info(), job.messages);
  link_callbacks callbacks(job.script, job.loader, job.sets, references, job.options, job.messages);
  job.options.config.warn_constructors = true;
  testing::internal::CaptureStderr();
  callbacks.add_to_set(set_symbol, OXL_RELOC_32, {.section = &absolute_section(), .offset = 7});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "vk: warning: global constructor table used\n");
  // The symbol must stay undefined at this point, since a set whose symbol is defined is not
  // built. The link then yields the count 1, the address 0 + 7 and the zero.
  EXPECT_EQ(set_symbol.state, link_hash_undefined);

  link("SECTIONS { .data : { CONSTRUCTORS } }");
  EXPECT_THAT(data_values(), testing::ElementsAre(1, 7, 0));
}

TEST_F(link_pipeline, set_whose_symbol_is_defined_is_not_built) {
  add_element("start_up", 0);
  set_symbol.define(absolute_section(), 0);
  link("SECTIONS { .data : { CONSTRUCTORS } }");
  // Not even a count or a closing zero is left of the set.
  EXPECT_THAT(data_values(), testing::IsEmpty());
}

TEST_F(link_pipeline, set_refuses_a_second_kind_of_relocation) {
  add_element("first", 0);
  testing::internal::CaptureStderr();
  // The first element fixes the kind of relocation for the set. The mismatch is reported as soon
  // as the second is added, before any link, and make_executable is cleared.
  add_element("second", 0, OXL_RELOC_16);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "vk: Different relocs used in set table\n");
  EXPECT_FALSE(job.options.config.make_executable);
}

TEST_F(link_pipeline, relro_area_is_moved_to_end_on_a_page_boundary) {
  link(R"(SECTIONS {
    . = 0x10; . = DATA_SEGMENT_ALIGN(0x1000, 0x100);
    .fixed : { start = .; QUAD(0) }
    . = DATA_SEGMENT_RELRO_END(0, .);
    .data : { LONG(0) }
    . = DATA_SEGMENT_END(.);
  })");
  // Without relro the place within the page is kept: 0x10 moves up one page of 0x1000 to 0x1010.
  EXPECT_EQ(value_of("start"), 0x1010);
  EXPECT_FALSE(has_relro_contents(job.context));

  info().relro = true;
  // The option is set after the link, so the sections must be laid out again for the addresses to
  // change. The eight bytes of .fixed are moved to end on a multiple of 0x100: 0x1100 - 8 =
  // 0x10f8.
  lang_relax_sections(job.context, true);
  EXPECT_EQ(value_of("start"), 0x10f8);
  EXPECT_EQ(info().relro_start, 0x10f8);
  EXPECT_EQ(info().relro_end, 0x1100);
}

TEST_F(link_pipeline, symbols_at_section_bounds_leave_definitions_alone) {
  link("SECTIONS { taken = 1; .data 0x100 : { LONG(0) } }");
  lang_abs_symbol_at_beginning_of(info(), ".data", "first");
  lang_abs_symbol_at_end_of(info(), ".data", "last");
  // The script has already given "taken" the value 1, which must survive. A section that does not
  // exist, as in the next call, still yields a symbol, with the value 0.
  lang_abs_symbol_at_end_of(info(), ".data", "taken");
  lang_abs_symbol_at_end_of(info(), ".none", "nowhere");
  EXPECT_EQ(value_of("first"), 0x100);
  EXPECT_EQ(value_of("last"), 0x104);
  EXPECT_EQ(value_of("taken"), 1);
  EXPECT_EQ(value_of("nowhere"), 0);
}

TEST(name_compare, ignores_case_and_byte_order_words) {
  // Equal names score ten for each character: 11 characters give 110, and "elf32-cpu", left once
  // "big" and "little" are cut out, gives 90. Names that differ score the length of their common
  // beginning, here the 9 characters of "elf32-rx-".
  EXPECT_EQ(name_compare("elf32-rx-le", "ELF32-RX-LE"), 110);
  EXPECT_EQ(name_compare("elf32-bigcpu", "elf32-littlecpu"), 90);
  EXPECT_EQ(name_compare("elf32-rx-le", "elf32-rx-be"), 9);
}

}  // namespace
}  // namespace marlkit::vk
