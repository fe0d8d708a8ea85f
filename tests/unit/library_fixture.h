// A fixture for tests of the library: the targets are registered, the working directory is fresh,
// and what the library reports is collected.
#pragma once

#include <gmock/gmock.h>

#include "objfile/core/object_file.h"
#include "objfile/targets/registry.h"
#include "tests/unit/scratch_directory.h"

namespace marlkit {

class library_fixture : public testing::Test {
 protected:
  library_fixture() { oxl_init(); }
  ~library_fixture() override { oxl_set_error_handler(previous_handler_); }

  // An RX object with the given global symbols in a small code section.
  static void write_object(const std::string& name, const std::vector<std::string_view>& globals,
                           std::string_view target = "elf32-rx-le") {
    unique_object_file file = new_object(name, target);
    section_record* code = oxl_make_section(*file, "P", ALLOC | LOAD | CODE | CONTENTS);
    code->size = 1;
    symbol_vector symbols;
    for (const std::string_view global : globals) {
      symbols.push_back(&file->target->make_empty_symbol(*file));
      *symbols.back() = {
          .owner = file.get(), .name = global, .section = code, .flags = SYMBOL_GLOBAL};
    }
    ASSERT_TRUE(oxl_set_symtab(*file, symbols));
    ASSERT_TRUE(oxl_set_section_contents(*file, *code, as_bytes("\x02")));
    ASSERT_TRUE(oxl_close(file));
  }

  static unique_object_file new_object(const std::string& name,
                                       std::string_view target = "elf32-rx-le") {
    unique_object_file file = oxl_openw(name, target);
    EXPECT_TRUE(oxl_set_format(*file, object_format::object));
    EXPECT_TRUE(oxl_set_arch_mach(*file, architecture::rx, default_machine));
    return file;
  }

  scratch_directory directory;
  std::vector<std::string> reports;

 private:
  error_handler previous_handler_ =
      oxl_set_error_handler([this](std::string_view message) { reports.emplace_back(message); });
};

}  // namespace marlkit
