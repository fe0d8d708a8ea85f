// The inputs being read: a source file at the bottom, and above it the included files and the
// expansions that have interrupted it. The stack owns their text and points the cursor at it, one
// run of complete lines at a time; the character in front of such a run is always a newline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/input/input_file.h"
#include "assembler/input/line_cursor.h"
#include "assembler/options.h"
#include "assembler/source_tracker.h"

namespace marlkit::qs {

// Told when an input has been used up, just before the one below it is resumed.
class input_observer {
 public:
  virtual void file_ended() = 0;
  virtual void expansion_ended(int macro_nest) = 0;

 protected:
  ~input_observer() = default;
};

class input_stack {
 public:
  // No text served from memory may be longer.
  static constexpr size_t longest_text = size_t{1} << 29;

  input_stack(const options& settings, diagnostics& diag, source_tracker& tracker,
              line_cursor& cursor);

  void set_observer(input_observer* observer) { observer_ = observer; }

  // Fatal when a file that the assembly writes is the file that it is about to read. Those named
  // on the command line are checked before the object is opened, the others here.
  void refuse_to_read_written_file(const std::string& name);

  // Starts on a file named on the command line. The empty name is standard input.
  void new_file(const std::string& name);
  // Drops every input.
  void close();

  // Gives the cursor the next lines, resuming a suspended input when the current one is used up.
  // False at the end of the bottom file.
  bool next_buffer();

  // These suspend the current input at the cursor, and go on with the new one.
  void insert_file(const std::string& name);
  void insert_line(std::string_view text);
  void include_expansion(std::string_view text);
  // Takes the unscrubbed lines from the cursor up to "#NO_APP", and serves them scrubbed.
  void include_app_block();

  // Abandons the innermost text that is served from memory.
  void leave_expansion();

  // Appends the statement at the cursor, without its end, and returns the end character: NUL when
  // the input has run out.
  char get_line(std::string& out);

  // How many texts are being served from memory.
  int macro_nest() const { return macro_nest_; }

  // For the few rewrites that the reader does in place. `position` lies in the current lines.
  char* writable(const char* position) {
    std::string& lines = inputs_.back()->lines;
    return lines.data() + (position - lines.data());
  }

 private:
  enum class input_kind : uint8_t { file, expansion, inserted_text };

  struct input {
    input_kind kind = input_kind::file;
    std::unique_ptr<input_file> file;
    std::string lines = "\n";
    std::string partial_line;
    // While the input is suspended:
    size_t resume_offset = 0;
    source_tracker::state resume_place;
  };

  int& depth_of(input_kind kind) { return kind == input_kind::file ? include_depth_ : macro_nest_; }
  input& push(input_kind kind);
  void pop();
  void open_file(const std::string& name);
  void include_text(std::string_view text, input_kind kind);
  bool refill();
  bool end_current_input();
  void serve(size_t offset);
  void count_finished_line();

  const options& options_;
  diagnostics& diag_;
  source_tracker& tracker_;
  line_cursor& cursor_;
  input_observer* observer_ = nullptr;
  std::vector<std::unique_ptr<input>> inputs_;  // never empty
  int macro_nest_ = 0;
  int include_depth_ = 0;
  bool includes_overflowed_ = false;
};

}  // namespace marlkit::qs
