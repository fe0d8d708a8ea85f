// One open source file, read in chunks and scrubbed on the way unless scrubbing is off.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "assembler/diagnostics.h"
#include "assembler/input/scrubber.h"

namespace marlkit::qs {

enum class preprocessing : bool { off, on };

// The name that messages use: the empty name is standard input.
std::string_view source_display_name(std::string_view name);

class input_file final : private text_source {
 public:
  static constexpr size_t chunk_size = 32768;

  // A file that cannot be opened or read is reported, and then counts as empty. A first line of
  // "#APP" or "#NO_APP" overrides `preprocess`.
  input_file(const std::string& name, preprocessing preprocess, diagnostics& diag);
  input_file(const input_file&) = delete;
  input_file& operator=(const input_file&) = delete;
  ~input_file();

  // Appends up to one chunk. False at the end of the file.
  bool give_next_buffer(std::string& out);

 private:
  std::string_view next_piece() override;
  std::string_view read_chunk();
  void examine_first_line();
  bool close();

  std::string file_name_;
  FILE* stream_ = nullptr;
  preprocessing preprocess_;
  std::string chunk_;
  std::string_view unread_;  // what is left of the first chunk
  scrubber scrubber_;
  diagnostics& diag_;
};

}  // namespace marlkit::qs
