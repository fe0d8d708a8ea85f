// The steps out of inlined functions, which no program asks for.
#include <gtest/gtest.h>

#include "objfile/core/recognition.h"
#include "objfile/lines/dwarf.h"
#include "objfile/targets/registry.h"
#include "support/byte_writer.h"
#include "tests/unit/scratch_directory.h"

namespace marlkit {
namespace {

// Numbering starts at 1 because 0 ends a list of entries. The numbers tie the entries to their
// abbreviations.
enum abbrev_number { unit = 1, function, inlined, block };

// clang-format off
const byte_vector abbreviations = {
    unit, DW_TAG_compile_unit, DW_CHILDREN_yes,
      DW_AT_stmt_list, DW_FORM_data1, DW_AT_high_pc, DW_FORM_data1, 0, 0,
    function, DW_TAG_subprogram, DW_CHILDREN_yes,
      DW_AT_name, DW_FORM_string, DW_AT_low_pc, DW_FORM_data1, DW_AT_high_pc, DW_FORM_data1, 0, 0,
    inlined, DW_TAG_inlined_subroutine, DW_CHILDREN_yes,
      DW_AT_name, DW_FORM_string, DW_AT_low_pc, DW_FORM_data1, DW_AT_high_pc, DW_FORM_data1,
      DW_AT_call_file, DW_FORM_data1, DW_AT_call_line, DW_FORM_data1, 0, 0,
    block, 0x0b, DW_CHILDREN_yes, 0, 0,
    0};

// Ranges nest as f 0x10 to 0x80, g 0x20 to 0x60 and h 0x30 to 0x40, with the ends excluded. The
// last two numbers of an inlined entry are the call's file and line. A plain block sits between f
// and g, and the five zeros close the five open lists of children.
const byte_vector entries = {
    2, 0, 0, 0, 0, 0, 4,  // version, abbreviations, address size
    unit, 0, 0x90,
      function, 'f', 0, 0x10, 0x80,
        block,
          inlined, 'g', 0, 0x20, 0x60, 1, 7,
            inlined, 'h', 0, 0x30, 0x40, 1, 9,
    0, 0, 0, 0, 0};

// It names file 1, "a.c", but has no rows. A direct lookup therefore finds a function without a
// file or line, while call sites can still be named.
const byte_vector empty_line_program = {
    2, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1,  // up to the opcode base
    0,                                // no directories
    'a', '.', 'c', 0, 0, 0, 0, 0};
// clang-format on

byte_vector with_length(const byte_vector& body) {
  byte_vector whole;
  byte_writer out(whole, byte_order::little);
  // The DWARF length counts what follows it, not its own four bytes.
  out.u32(body.size());
  out.bytes(body);
  return whole;
}

void write_object(const std::string& name) {
  const std::pair<std::string_view, byte_vector> sections[] = {
      {".debug_abbrev", abbreviations},
      {".debug_info", with_length(entries)},
      {".debug_line", with_length(empty_line_program)}};
  unique_object_file file = oxl_openw(name);
  ASSERT_TRUE(oxl_set_format(*file, object_format::object));
  ASSERT_TRUE(oxl_set_arch_mach(*file, architecture::rx, default_machine));
  oxl_make_section(*file, "code", ALLOC);
  // Sizes are set for all three sections before contents are stored in the first.
  for (const auto& [section, contents] : sections)
    oxl_make_section(*file, section, CONTENTS)->size = contents.size();
  for (const auto& [section, contents] : sections)
    ASSERT_TRUE(
        oxl_set_section_contents(*file, *oxl_get_section_by_name(*file, section), contents));
  ASSERT_TRUE(oxl_close(file));
}

std::string described(const std::optional<source_line>& place) {
  return place ? format("%s %s:%u", place->function_name, place->file_name, place->line) : "none";
}

TEST(dwarf2_lookup, steps_from_an_inlined_function_to_its_callers) {
  const scratch_directory directory;
  oxl_init();
  write_object("a.o");
  const unique_object_file file = oxl_openr("a.o");
  ASSERT_TRUE(oxl_check_format(*file, object_format::object));
  const target_vector& target = *file->target;
  section_record& code = *oxl_get_section_by_name(*file, "code");

  // Stepping depends on the preceding lookup, and there has been none.
  EXPECT_EQ(described(target.find_inliner_info(*file)), "none");
  EXPECT_EQ(described(target.find_nearest_line(*file, code, {}, 0x30)), "h :0");
  EXPECT_EQ(described(target.find_inliner_info(*file)), "g a.c:9");
  EXPECT_EQ(described(target.find_inliner_info(*file)), "f a.c:7");
  EXPECT_EQ(described(target.find_inliner_info(*file)), "none");

  // 0x40 is the excluded end of h, so g is now the innermost function.
  EXPECT_EQ(described(target.find_nearest_line(*file, code, {}, 0x40)), "g :0");
  EXPECT_EQ(described(target.find_nearest_line(*file, code, {}, 0x80)), "none");
  // The failed lookup at 0x80 also clears the state. Otherwise this step would still lead from g
  // to f.
  EXPECT_EQ(described(target.find_inliner_info(*file)), "none");
}

}  // namespace
}  // namespace marlkit
