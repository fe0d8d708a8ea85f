#include "objfile/link/version_tree.h"

namespace marlkit {
namespace {

// How closely a set of patterns names a symbol.
struct pattern_matches {
  bool literal = false;
  bool specific = false;  // by anything but a bare "*"
  bool star = false;
  bool already_versioned = false;
};

enum class pattern_scope { global, local };

pattern_matches match_all(version_expr_head* patterns, std::string_view name, pattern_scope scope) {
  pattern_matches found;
  version_expr* match = nullptr;
  while (patterns && !found.literal && (match = patterns->match(match, name))) {
    const bool is_star = !match->literal && match->pattern == "*";
    found.literal = match->literal;
    found.specific |= !is_star;
    found.star |= is_star;
    found.already_versioned |= match->symver;
    match->script |= scope == pattern_scope::global;
  }
  return found;
}

struct candidates {
  version_node* specific = nullptr;
  version_node* star = nullptr;

  void note(version_node* node, const pattern_matches& matches) {
    specific = matches.specific ? node : specific;
    star = matches.star ? node : star;
  }
};

}  // namespace

// A literal name beats a wildcard, a wildcard beats "*", and otherwise global beats local.
std::optional<symbol_version_choice> oxl_find_version_for_sym(
    std::span<version_node* const> versions, std::string_view name) {
  candidates global;
  candidates local;
  version_node* already_versioned = nullptr;

  for (version_node* node : versions) {
    const pattern_matches as_global = match_all(node->globals, name, pattern_scope::global);
    global.note(node, as_global);
    if (as_global.already_versioned)
      already_versioned = node;
    if (as_global.literal)
      break;

    const pattern_matches as_local = match_all(node->locals, name, pattern_scope::local);
    local.note(node, as_local);
    if (as_local.literal) {
      global = {};
      break;
    }
  }

  if (version_node* node = global.specific || local.specific ? global.specific : global.star)
    return symbol_version_choice{.node = node, .hide = node == already_versioned};
  if (version_node* node = local.specific ? local.specific : local.star)
    return symbol_version_choice{.node = node, .hide = true};
  return std::nullopt;
}

}  // namespace marlkit
