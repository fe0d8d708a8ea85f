// The make-style dependency file that --MD asks for.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/options.h"

namespace marlkit::qs {

class dependency_list {
 public:
  explicit dependency_list(const options& settings) : options_(settings) {}

  void register_dependency(std::string_view file_name);

  // Writes the file, if one was asked for. Failures are warnings; false when it was cut short.
  [[nodiscard]] bool print_dependencies(diagnostics& diag) const;

 private:
  std::string rule() const;

  const options& options_;
  std::unordered_set<std::string> known_;
  std::vector<const std::string*> in_order_;
};

}  // namespace marlkit::qs
