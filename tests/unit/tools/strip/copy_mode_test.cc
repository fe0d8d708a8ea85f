/*
 * Runs the copy program on small files and checks the bytes, sections, symbols or messages that
 * come out. The fixture writes "in", run splits a command line into arguments and calls
 * run_program, and copied, sections_after, symbols_after and warnings_of each wrap one run and
 * return what a test compares. Runs within a test share one directory, so "out" holds the latest
 * copy and some tests replace "in" for the runs that follow. Most behaviour is covered by tables
 * that pair options with an expected result.
 */
#include <sstream>

#include "objfile/core/debug_link.h"
#include "objfile/core/stab_entry.h"
#include "support/files.h"
#include "tests/unit/objfile/elf/elf_fixture.h"
#include "tools/strip/front_ends.h"
#include "tools/strip/pe_arguments.h"

namespace marlkit::strip {
namespace {

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;

// Works on "in", an executable with "abcd" at 0x100 and "EFGH" at 0x108.
class copy_mode : public elf_fixture {
 protected:
  // The four bytes between the sections, 0x104 to 0x107, belong to neither, which gives the
  // gap-filling cases something to fill. The symbols cover a local one, a global one and a hidden
  // global one.
  copy_mode() {
    const auto file = create(EXEC_P | HAS_SYMS);
    file->start_address = 0x100;
    section_record& text = add_section(*file, ".text", code_flags, 4, 0x100);
    section_record& data = add_section(*file, ".data", data_flags, 4, 0x108);
    add_symbol(*file, "_a", text, 0, SYMBOL_LOCAL);
    add_symbol(*file, "_b", text, 0, SYMBOL_GLOBAL);
    elf_symbol_from(add_symbol(*file, "c", data, 0, SYMBOL_GLOBAL))->internal.st_other = STV_HIDDEN;
    EXPECT_TRUE(oxl_set_section_contents(*file, text, as_bytes("abcd")) &&
                oxl_set_section_contents(*file, data, as_bytes("EFGH")));
    directory.write("in", as_text(bytes_of(*file)));
  }

  // Arguments are split at white space and nothing is unquoted, so no option or file name used
  // here can contain a blank. The first word stands in the place of the program's name.
  static int run(const std::string& command_line) {
    std::istringstream words("corvex " + command_line);
    const std::vector<std::string> arguments(std::istream_iterator<std::string>(words), {});
    return run_program(program_mode::by_name, arguments);
  }

  // The status check does not stop the test. If the run wrote no file the result is an empty
  // string, and the caller's comparison then fails as well.
  static std::string copied(const std::string& options) {
    EXPECT_EQ(run(options + " in out"), 0) << options;
    return read_file("out").value_or("");
  }

  // "name vma lma size" of each.
  static std::string sections_after(const std::string& options) {
    const auto file = read(text_bytes(copied(options)));
    std::string list;
    for (const section_record& section : file->sections)
      format_to(list, "%s %x %x %x; ", section.name, section.vma, section.lma, section.size);
    return list;
  }

  // "name:class" of each but the section symbols.
  static std::string symbols_after(const std::string& options) {
    const auto file = read(text_bytes(copied(options)));
    const symbol_vector symbols = *oxl_canonicalize_symtab(*file);
    std::string list;
    for (const symbol_record* symbol : symbols) {
      if (!symbol->has(SYMBOL_SECTION))
        format_to(list, "%s:%c ", symbol->name, oxl_decode_symclass(*symbol));
    }
    return list;
  }

  // The exit status is checked too, because many warnings come with a successful copy: 0 is
  // expected unless the caller says otherwise.
  static std::string warnings_of(const std::string& command_line, int status = 0) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(command_line), status) << command_line;
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(copy_mode, a_plain_copy_is_the_same_file) {
  EXPECT_EQ(copied(""), read_file("in"));
  // With no second file name the result replaces the input. "in" is a raw image from here on, so
  // this has to come after the comparison above.
  ASSERT_EQ(run("-O binary -j .data in"), 0);
  EXPECT_EQ(read_file("in"), "EFGH");
}

TEST_F(copy_mode, contents_are_transformed) {
  // Padding to 0x10e adds two bytes, since .data ends at 0x10c. With an interleave of 2, byte 1
  // takes the odd addresses: "bd", two of the four gap bytes, then "FH". Moving .data to 0x109
  // makes the gap five bytes long, of which byte 0 gets those at 0x104, 0x106 and 0x108. With only
  // readonly set, .text is no longer loaded and drops out of the image.
  const std::pair<const char*, const char*> cases[] = {
      {"--gap-fill 0x2e", "abcd....EFGH"},
      {"--gap-fill 0x2e --pad-to 0x10e", "abcd....EFGH.."},
      {"-R .data --reverse-bytes 2", "badc"},
      {"-b 1 -i 2 --gap-fill 0x2e", "bd..FH"},
      // .data begins at an odd address, so its first byte is one for the second chip.
      {"-b 0 -i 2 --gap-fill 0x2e --change-section-lma .data+1", "ac...FH"},
      {"-b 1 -i 2 --gap-fill 0x2e --change-section-lma .data+1", "bd..EG"},
      {"--change-section-lma .data-4", "abcdEFGH"},
      {"--set-section-flags .text=readonly", "EFGH"},
  };
  for (const auto& [options, image] : cases)
    EXPECT_EQ(copied(std::string("-O binary ") + options), image) << options;
  // The count 08 covers four address bytes, three data bytes and the checksum; 616263 is "abc".
  EXPECT_THAT(copied("-O srec --srec-len 3 --srec-forceS3"), HasSubstr("\nS30800000100616263"));
}

TEST_F(copy_mode, sections_are_renamed_moved_and_added) {
  directory.write("extra", "12345");
  // --change-section-vma leaves the load address alone, while --adjust-section-vma and
  // --change-addresses move both. Renaming comes before prefixing, and an allocated section gets
  // the "rom" prefix instead of "x", so .text ends as "romP". Added sections come out in the
  // reverse of the order on the command line.
  const std::pair<const char*, const char*> cases[] = {
      {"--change-addresses 0x1000", ".text 1100 1100 4; .data 1108 1108 4; "},
      {"--change-section-vma .data=0x40", ".text 100 100 4; .data 40 108 4; "},
      {"--adjust-section-vma .text+0x2000", ".text 2100 2100 4; .data 108 108 4; "},
      {"--rename-section .text=P --prefix-sections x --prefix-alloc-sections rom",
       "romP 100 100 4; rom.data 108 108 4; "},
      {"--add-section .a=extra --add-section .b=extra",
       ".text 100 100 4; .data 108 108 4; .b 0 0 5; .a 0 0 5; "},
      {"--extract-symbol", ".text 100 100 0; .data 108 108 0; "},
  };
  for (const auto& [options, sections] : cases)
    EXPECT_EQ(sections_after(options), sections) << options;

  // Flag names may be shortened. Naming flags replaces the old set, so readonly is gone because it
  // is not listed. The start address is set to 8 and then moved by 1.
  const auto file =
      read(text_bytes(copied("--set-section-flags .data=al,c,l --set-start 8 --change-start 1")));
  EXPECT_EQ(file->sections.last()->flags, code_flags & ~READONLY);
  EXPECT_EQ(file->start_address, 9);

  directory.write("out", copied("--add-gnu-debuglink extra"));
  const auto linked = oxl_openr("out");
  ASSERT_TRUE(oxl_check_format(*linked, object_format::object));
  EXPECT_EQ(oxl_follow_gnu_debuglink(*linked), "extra");
}

TEST_F(copy_mode, symbols_change_name_and_scope) {
  // Comments, leading blanks and stray carriage returns are dropped, and the last name counts even
  // without a line end. Stripping by this list therefore removes both "_b" and "c".
  directory.write("names", "# both\r\n  _b # first\n\r\tc");
  directory.write("renames", "_b x # one\r\n\n\tc _b\n");
  // A small class letter means a local symbol, and locals are listed first. Renames look at the
  // input name once and do not chain: "c" becomes "_b" and is not carried on to "x".
  // --remove-leading-char spares the local "_a", but --change-leading-char with the other target
  // strips it too.
  const std::pair<const char*, const char*> cases[] = {
      {"-S -K c", "c:D "},
      {"-L _b --globalize-symbol _a", "_b:t _a:T c:D "},
      {"-G c", "_a:t _b:t c:D "},
      {"--localize-hidden -W _b", "_a:t c:d _b:W "},
      {"--weaken --strip-unneeded-symbol _a", "_b:W c:W "},
      {"--strip-symbols names", "_a:t "},
      {"--redefine-syms renames --redefine-sym _a=y", "y:t x:T _b:D "},
      {"--remove-leading-char --prefix-symbols p", "p_a:t pb:T pc:D "},
      {"--change-leading-char -O elf32-little", "a:t b:T c:D "},
  };
  for (const auto& [options, symbols] : cases)
    EXPECT_EQ(symbols_after(options), symbols) << options;
}

TEST_F(copy_mode, a_raw_image_becomes_an_object) {
  directory.write("in", "raw");
  // Raw bytes name no machine, so -B supplies it. On an ELF input the same option is ignored with
  // a warning, as a case further down shows.
  const auto file = read(text_bytes(copied("-I binary -B rx -O elf32-rx-be")));
  EXPECT_EQ(file->target->name, "elf32-rx-be");
  EXPECT_EQ(oxl_malloc_and_get_section(*file, *file->sections.first()), text_bytes("raw"));
}

TEST_F(copy_mode, a_core_file_keeps_its_memory_and_notes) {
  const byte_vector note = words({5, 4, NT_FPREGSET, 0x45524f43, 0, 0x11223344});
  const raw_elf core{.type = ET_CORE,
                     .segments = {{PT_NOTE, note}, {PT_LOAD, text_bytes("heap"), 0x8000, 4}}};
  directory.write("in", as_text(core.bytes()));
  const auto file = read(text_bytes(copied("")), object_format::core);
  // The note segment appears whole as "note0", and the registers inside it appear again as
  // sections of their own. The number in a name is the segment's index, hence "load1" for the
  // second. The check is fatal because the lines below pick the first and last section by
  // position.
  ASSERT_THAT(section_names(*file), ElementsAre("note0", ".reg2/0", ".reg2", "load1"));
  EXPECT_EQ(oxl_malloc_and_get_section(*file, *file->sections.first()), note);
  EXPECT_EQ(oxl_malloc_and_get_section(*file, *file->sections.last()), text_bytes("heap"));
}

TEST_F(copy_mode, warnings_leave_the_copy_standing) {
  directory.write("names", "a\nb c\n");
  const std::pair<const char*, const char*> cases[] = {
      {"--change-section-vma .x+0x10", "--change-section-vma .x+0x0000000000000010 never used"},
      {"--gap-fill 0x1ff", "truncating gap-fill from 0x00000000000001ff to 0xff"},
      {"--reverse-bytes 2 --reverse-bytes 4", "ignoring previous --reverse-bytes value of 2"},
      {"--keep-symbols names", "names:2: Ignoring rubbish found on this line"},
      {"-B rx", "Input file `in' ignores binary architecture parameter."},
      {"--alt-machine-code 0x42", "treating that number as an absolute e_machine value instead"},
  };
  for (const auto& [options, warning] : cases)
    EXPECT_THAT(warnings_of(std::string(options) + " in out"), HasSubstr(warning));
  // Looks at the output of the last case above, so --alt-machine-code must stay at the end of the
  // table. Offset 18 of an ELF header holds the machine number, and 0x42 is its low byte.
  EXPECT_EQ(read_file("out")->at(18), 0x42);
  // The unused section change would warn as in the first case, but --no-change-warnings silences
  // it. The PE options are accepted without a word for an output that is not PE.
  EXPECT_EQ(
      warnings_of(
          "--no-change-warnings --change-section-lma .x=1 --heap 1.2 --subsystem xbox:1.0 in out"),
      "");
}

TEST_F(copy_mode, a_failed_copy_leaves_no_output) {
  directory.write("empty", "");
  EXPECT_THAT(warnings_of("--add-section .text=in in out", 1),
              HasSubstr("can't add section '.text'"));
  EXPECT_THAT(warnings_of("--add-gnu-debuglink none in out", 1),
              HasSubstr("cannot fill debug link section `none'"));
  EXPECT_THAT(warnings_of("empty out", 1), HasSubstr("error: the input file 'empty' is empty"));
  EXPECT_EQ(run("--keep-symbols empty in out"), 1);
  // One check serves the four runs above, since none of them succeeds and the fixture creates no
  // "out".
  EXPECT_FALSE(read_file("out"));
}

TEST_F(copy_mode, bad_options_are_fatal) {
  directory.write("unended", "a b");
  directory.write("single", "\na\n");
  directory.write("triple", "a b c\n");
  const std::pair<const char*, const char*> cases[] = {
      {"-j a -R a", "a both copied and removed"},
      {"--set-section-flags a=x",
       "flag `x'.*supported flags: alloc, load, noload, .*, share, contents"},
      {"-b 4", "byte number must be less than interleave"},
      {"-i 0", "interleave must be positive"},
      {"--reverse-bytes 8", "length of section .text must be evenly divisible by 8"},
      {"--change-section-lma a", "bad format for --change-section-lma"},
      {"--rename-section a=", "bad format for --rename-section"},
      {"--rename-section a=b --rename-section a=b,code", "Multiple renames of section a"},
      {"--redefine-sym a=b --redefine-sym a=c", "Multiple redefinition of symbol \"a\""},
      {"--redefine-sym a=c --redefine-sym b=c", "\"c\" is target of more than one redefinition"},
      {"--redefine-syms unended", "unended:1: premature end of file"},
      {"--redefine-syms single", "single:2: missing new symbol name"},
      {"--redefine-syms triple", "triple:1: garbage found at end of line"},
      {"--keep-symbols none", "cannot open 'none'"},
      {"--stack 1,2", "1,2: invalid reserve value for --stack"},
      {"--subsystem=dos", "unknown PE subsystem: dos"},
      {"-O efi-x", "unknown output EFI target: efi-x"},
      {"third", "Copies a binary file"},
  };
  // These errors end the process, so each run happens in a child process. The child works in the
  // same directory, which makes the check for "out" afterwards meaningful.
  for (const auto& [options, message] : cases)
    EXPECT_EXIT(run(std::string(options) + " in out"), ExitedWithCode(1), message) << options;
  EXPECT_FALSE(read_file("out"));
  // The machine at the end of the name selects the PE target; the kind of EFI program in the
  // middle leaves no trace in it.
  EXPECT_THAT(
      (std::array{convert_efi_target("efi-app-ia32"), convert_efi_target("efi-rtdrv-x86_64")}),
      ElementsAre("pei-i386", "pei-x86-64"));
}

TEST_F(copy_mode, debugging_information_is_written_anew) {
  EXPECT_THAT(warnings_of("--debugging in out"),
              HasSubstr("in: no recognized debugging information"));

  using std::string_view_literals::operator""sv;
  byte_vector entries;
  byte_writer out(entries, byte_order::little);
  // Names are offsets into the strings below: "a.c" is at 0 and, after its four bytes, "b:G7=7" is
  // at 4. The variable is given no address here.
  write_stab_entry(out, {.name = 0, .type = N_SO});
  write_stab_entry(out, {.name = 4, .type = N_GSYM});
  directory.write("entries", as_text(entries));
  directory.write("strings", "a.c\0b:G7=7\0"sv);
  // Adds the sections to "in" itself, so the copies below find debugging information that the
  // first run did not.
  ASSERT_EQ(run("--add-section .stab=entries --add-section .stabstr=strings in"), 0);

  const auto file = read(text_bytes(copied("--debugging")));
  const auto contents = [&file](std::string_view name) {
    return oxl_malloc_and_get_section(*file, *oxl_get_section_by_name(*file, name)).value();
  };
  // The unit is named after the output file, and type 7 is numbered afresh as 1.
  EXPECT_EQ(as_text(contents(".stabstr")), "\0out\0a.c\0b:G1=1\0"sv);
  // Entry 3 is the variable, after the header, the unit and the source file. Its 0x100 comes from
  // the symbol table, where "b" is matched with "_b" at the start of .text.
  EXPECT_EQ(read_stab_entries(byte_reader(contents(".stab"), byte_order::little)).at(3).value,
            0x100u);
  EXPECT_EQ(as_text(contents(".text")), "abcd");
  EXPECT_THAT(*oxl_canonicalize_symtab(*file),
              testing::Contains(testing::Pointee(testing::Field(&symbol_record::name, "_b"))));

  // The variable is found under the name that its symbol had in the input.
  const auto renamed = read(text_bytes(copied("--debugging --prefix-symbols p")));
  const byte_vector renamed_entries =
      oxl_malloc_and_get_section(*renamed, *oxl_get_section_by_name(*renamed, ".stab")).value();
  EXPECT_EQ(read_stab_entries(byte_reader(renamed_entries, byte_order::little)).at(3).value,
            0x100u);
  // Asking for debugging information in a format that cannot hold it fails the copy, whereas an
  // input without any merely gives a warning.
  EXPECT_THAT(warnings_of("--debugging -O srec in out", 1),
              HasSubstr("don't know how to write debugging information for srec"));
}

}  // namespace
}  // namespace marlkit::strip
