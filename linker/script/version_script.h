// The versions that version scripts register, and the dynamic list. It owns the records that the
// library reads.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "linker/diagnostics.h"
#include "linker/options.h"
#include "linker/script/version_pattern_set.h"
#include "objfile/link/version_tree.h"

namespace marlkit::vk {

// A quoted pattern is a plain name whatever it holds.
enum class pattern_form { bare, quoted };

// Both in the order written.
struct version_patterns {
  std::vector<version_expr> globals;
  std::vector<version_expr> locals;
};

class version_script {
 public:
  version_script(linker_options& options, diagnostics& messages)
      : options_(options), messages_(messages) {}

  version_expr new_vers_pattern(std::string_view text, std::optional<std::string_view> language,
                                pattern_form form);

  // The version that another one depends on; null, and an error, when it is unknown.
  version_node* find_dependency(std::string_view name);

  // An empty name stands for the anonymous version.
  void register_vers_node(std::string_view name, version_patterns patterns,
                          std::vector<version_node*> dependencies = {});

  // Makes a version of the names in the loaded files' ".exports" sections.
  void register_exports_version(std::string_view name);

  void append_dynamic_list(std::vector<version_expr> patterns);
  void append_dynamic_list_cpp_new();
  void append_dynamic_list_cpp_typeinfo();
  void finalize_dynamic_list() { dynamic_list_.finalize(); }

  // In order of registration.
  std::span<version_node* const> versions() const { return registered_; }

 private:
  struct version {
    version_node node;
    version_pattern_set globals;
    version_pattern_set locals;
  };

  unsigned language_mask(std::optional<std::string_view> language);
  void report_duplicates(const version_pattern_set& patterns, version_pattern_set version::*rivals);
  void append_cpp_patterns(std::string_view first, std::string_view second);

  linker_options& options_;
  diagnostics& messages_;
  std::deque<version> versions_;
  std::vector<version_node*> registered_;
  version_pattern_set dynamic_list_;
};

}  // namespace marlkit::vk
