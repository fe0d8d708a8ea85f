// Ways into and out of a model, for the tests of the debugging-information modules.
#pragma once

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "objfile/core/stab_entry.h"
#include "tools/debuginfo/print/printers.h"
#include "tools/debuginfo/stabs/reader.h"

namespace marlkit::debuginfo {

using model_pointer = std::unique_ptr<debug_context>;

// Finds no symbol by name, so a global variable keeps the address given in its own entry.
inline std::optional<uint64_t> no_symbols(std::string_view) {
  return std::nullopt;
}

// The entries make up a unit named "a.c", unless they start one themselves.
inline model_pointer model_of(const std::vector<stab_record>& entries) {
  auto model = std::make_unique<debug_context>();
  stab_reader reader(*model, stab_source::sections, no_symbols);
  // The list must not be empty, because its first entry decides whether a unit has to be started.
  if (entries.front().type != N_SO) {
    EXPECT_TRUE(reader.parse_stab({N_SO, 0, 0, "a.c"}));
  }
  for (const stab_record& entry : entries)
    EXPECT_TRUE(reader.parse_stab(entry)) << entry.text;
  EXPECT_TRUE(reader.finish_stab());
  return model;
}

// Each string becomes an entry with value 0, so variables made this way print with address 0x0.
inline model_pointer model_of_strings(const std::vector<std::string_view>& strings) {
  std::vector<stab_record> entries;
  entries.reserve(strings.size());
  for (const std::string_view text : strings)
    entries.push_back({N_LSYM, 0, 0, text});
  return model_of(entries);
}

inline std::string declarations_of(debug_context& model) {
  char* buffer = nullptr;
  size_t size = 0;
  // The buffer and its size are only reliable once the stream is closed, and the buffer then
  // belongs to the caller, who has to free it.
  FILE* stream = open_memstream(&buffer, &size);
  EXPECT_TRUE(print_declarations(stream, model));
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

template <typename Action>
std::string messages_of(Action action) {
  // GoogleTest allows one capture of stderr at a time, so the action must not call messages_of
  // itself.
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

}  // namespace marlkit::debuginfo
