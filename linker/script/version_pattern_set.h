// A set of symbol patterns from a version script or a dynamic list.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "objfile/link/version_tree.h"
#include "support/string_map.h"

namespace marlkit::vk {

class version_pattern_set : public version_expr_head {
 public:
  // Later patterns are tried before earlier ones.
  void add(std::vector<version_expr> patterns);

  // Orders and indexes the patterns; nothing is added afterwards.
  void finalize();

  version_expr* match(const version_expr* previous, std::string_view name) override;

  // Whether the set has a pattern of the same form, text and language.
  bool contains(const version_expr& pattern) const;

  // Once finalized: the plain names, each in all its languages, and then the wildcards.
  std::span<const version_expr> patterns() const { return patterns_; }

 private:
  class name_forms;

  version_expr* match_literal(unsigned after_language, const name_forms& name);
  version_expr* match_wildcard(size_t from, const name_forms& name);

  std::vector<version_expr> patterns_;
  string_map<std::span<version_expr>> literals_;
  size_t first_wildcard_ = 0;
  unsigned languages_ = 0;
};

}  // namespace marlkit::vk
