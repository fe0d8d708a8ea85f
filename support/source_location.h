// A place in the kit's own source, for reports of internal errors. It stands in for
// std::source_location, which the Clang behind clang-tidy and the fuzzers does not have.
#pragma once

namespace marlkit {

class source_location {
 public:
  // As a default argument, this is the place of the call.
  static constexpr source_location current(const char* file = __builtin_FILE(),
                                           const char* function = __builtin_FUNCTION(),
                                           unsigned line = __builtin_LINE()) {
    source_location place;
    place.file_ = file;
    place.function_ = function;
    place.line_ = line;
    return place;
  }

  const char* file_name() const { return file_; }
  const char* function_name() const { return function_; }
  unsigned line() const { return line_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  unsigned line_ = 0;
};

}  // namespace marlkit
