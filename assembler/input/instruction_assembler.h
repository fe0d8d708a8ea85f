// How the statement reader and the back end call each other.
#pragma once

#include <string_view>

namespace marlkit::qs {

// Implemented by the back end.
class instruction_assembler {
 public:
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
