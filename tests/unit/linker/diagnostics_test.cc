// The directives and settings that no output of the linker shows.
#include "linker/diagnostics.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace marlkit::vk {
namespace {

// Runs one format through lfinfo into a temporary stream, which must be rewound before the text
// just written can be read back.
std::string expand(const char* format, const auto&... args) {
  linker_options options;
  unique_file stream(std::tmpfile());
  diagnostics("vk", options).lfinfo(stream.get(), format, args...);
  std::rewind(stream.get());
  return read_stream(stream.get()).value_or("");
}

TEST(diagnostics, prints_what_is_no_directive_as_it_stands) {
  // %Q and %lx use up no argument: -1 is still there for %ld. A lone % at the end is printed too.
  EXPECT_EQ(expand("%Q %lx %% %ld %", -1), "%Q %lx % -1 %");
}

TEST(diagnostics, names_what_is_missing) {
  EXPECT_EQ(expand("%B, %T", nullptr, ""), "vk generated, no symbol");
}

TEST(diagnostics, describes_a_relocation) {
  symbol_record symbol{.name = "f"};
  reloc_kind kind{.name = "R_KIND"};
  EXPECT_EQ(expand("%R", reloc_record{.symbol = &symbol, .addend = 0x1f, .howto = &kind}),
            "f+0x1f (type R_KIND)");
}

TEST(options, a_path_list_takes_each_element_once) {
  std::optional<std::string> list;
  for (std::string_view element : {"/ab", "/a", "/ab", "b", "/a"})
    append_to_separated_string(list, element, ':');
  // Whole elements are compared: "/a" is added although "/ab" begins with it.
  EXPECT_EQ(list, "/ab:/a:b");
}

}  // namespace
}  // namespace marlkit::vk
