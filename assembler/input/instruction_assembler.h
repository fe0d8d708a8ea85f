// How the statement reader and the back end call each other.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace marlkit::qs {

// A character that the back end puts in place of another before the reader reads a line.
struct respelled_char {
  size_t offset;  // from the start of the line
  char now;
};

// Implemented by the back end.
class instruction_assembler {
 public:
  // Called as the reader starts each line, with the text from there to the end of what it holds. A
  // syntax may spell some names in a way of its own; the back end returns the characters that spell
  // them as the reader knows them, and the line keeps its length. The span lasts until the next
  // call.
  virtual std::span<const respelled_char> md_start_line(std::string_view text) {
    static_cast<void>(text);
    return {};
  }

  // `statement` is one whole statement without its label, with the first name in lower case and a
  // NUL behind it. The cursor covers exactly this text, and may be left anywhere in it.
  virtual void md_assemble(std::string_view statement) = 0;

 protected:
  ~instruction_assembler() = default;
};

// Implemented by the symbol directives, for the back end's "name .EQU value".
class symbol_assigner {
 public:
  // Parses the value at the cursor, after an optional "=", and assigns it as ".set" does.
  virtual void equals(std::string_view name) = 0;

 protected:
  ~symbol_assigner() = default;
};

}  // namespace marlkit::qs
