// One run of the symbol lister: opens each file, walks archives and prints the symbols.
#pragma once

#include <memory>
#include <string>

#include "tools/yx/options.h"
#include "tools/yx/selection.h"
#include "tools/yx/styles.h"

namespace marlkit::yx {

class lister {
 public:
  explicit lister(list_options options);

  // Returns the exit status: the number of files that could not be listed.
  int run();

 private:
  bool display_file(const std::string& name);
  // False when a member could not be read.
  bool display_archive(object_file& archive);
  void display_armap(object_file& archive);
  bool display_object(object_file& file, const object_file* archive);
  void display_rel_file(object_file& file, const object_file* archive);
  symbol_vector read_symbols(object_file& file) const;
  void print_symbol(std::string& out, const object_file& file, const sized_symbol& entry) const;
  std::optional<std::string> demangled(const object_file& file, std::string_view name) const;

  const list_options options_;
  std::unique_ptr<output_style> style_;
};

}  // namespace marlkit::yx
