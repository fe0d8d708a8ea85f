// The records of version scripts and dynamic lists. The linker builds and owns them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlkit {

// The languages whose form of a name a pattern is matched against; bits of a mask.
inline constexpr unsigned version_language_c = 1;
inline constexpr unsigned version_language_cxx = 2;
inline constexpr unsigned version_language_java = 4;

struct version_expr {
  std::string pattern;
  bool literal = true;  // a plain name, not a wildcard
  bool symver = false;  // a symbol with this name and the node's version is defined
  bool script = false;  // has matched a symbol
  unsigned mask = version_language_c;
};

// A set of patterns; the linker supplies the matching.
class version_expr_head {
 public:
  virtual ~version_expr_head() = default;

  // The next pattern after `previous` (null: the first) that matches, literal ones first.
  virtual version_expr* match(const version_expr* previous, std::string_view name) = 0;
};

struct version_node {
  std::string name;  // empty for the anonymous version
  unsigned version_number = 0;
  version_expr_head* globals = nullptr;
  version_expr_head* locals = nullptr;
  std::vector<version_node*> dependencies;
};

struct symbol_version_choice {
  version_node* node = nullptr;
  bool hide = false;
};

// The version that a script gives a symbol; nothing when no pattern matches.
std::optional<symbol_version_choice> oxl_find_version_for_sym(
    std::span<version_node* const> versions, std::string_view name);

}  // namespace marlkit
