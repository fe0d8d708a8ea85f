/*
 * Finds the patterns that match a symbol: plain names through a map, wildcards by trying them in
 * turn. Patterns are gathered with add, then finalize puts them in their final order and builds
 * the index that match and contains read. A caller gets further matches by passing the last one
 * back to match, which tries the plain names language by language and then the wildcards.
 */
#include "linker/script/version_pattern_set.h"

#include <fnmatch.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "support/demangle.h"
#include "support/reversed.h"

namespace marlkit::vk {

// A symbol's name as each language writes it.
class version_pattern_set::name_forms {
 public:
  // Only the languages that occur in the set are demangled. A name that does not demangle stands
  // for itself.
  name_forms(std::string_view name, unsigned languages) : plain_(name) {
    if (languages & version_language_cxx)
      cxx_ = cplus_demangle(name).value_or(plain_);
    if (languages & version_language_java)
      java_ = cplus_demangle(name, demangling_style::java).value_or(plain_);
  }

  const std::string& in(unsigned language) const {
    if (language == version_language_cxx)
      return cxx_;
    return language == version_language_java ? java_ : plain_;
  }

 private:
  std::string plain_;
  std::string cxx_;
  std::string java_;
};

void version_pattern_set::add(std::vector<version_expr> patterns) {
  std::ranges::move(patterns, std::back_inserter(patterns_));
}

void version_pattern_set::finalize() {
  std::vector<std::vector<version_expr>> names;
  std::vector<version_expr> wildcards;
  string_map<size_t> place_of_name;
  // Going backwards puts later patterns first, and of two with the same name and language the
  // later one is kept. Names `a` (C), `b` (C), `a` (C++) become the groups a (C++), a (C) and then
  // b.
  for (version_expr& pattern : reversed(patterns_)) {
    languages_ |= pattern.mask;
    if (!pattern.literal) {
      wildcards.push_back(std::move(pattern));
      continue;
    }
    auto [place, is_new] = place_of_name.try_emplace(pattern.pattern, names.size());
    std::vector<version_expr>& variants = is_new ? names.emplace_back() : names[place->second];
    if (std::ranges::find(variants, pattern.mask, &version_expr::mask) == variants.end())
      variants.push_back(std::move(pattern));
  }

  // The list only shrinks, so the spans into it stay valid while it is refilled.
  patterns_.clear();
  for (std::vector<version_expr>& variants : names) {
    // This passes a copy, because the next line still reads the key from variants.
    add(variants);
    literals_[variants.front().pattern] = std::span(patterns_).last(variants.size());
  }
  first_wildcard_ = patterns_.size();
  add(std::move(wildcards));
}

version_expr* version_pattern_set::match(const version_expr* previous, std::string_view name) {
  name_forms forms(name, languages_);
  // The pointer must come from this set, since its distance from the start gives the place to
  // resume: after the wildcard at index 5 the search goes on at 6.
  if (previous && !previous->literal)
    return match_wildcard(previous - patterns_.data() + 1, forms);
  if (version_expr* literal = match_literal(previous ? previous->mask : 0, forms))
    return literal;
  return match_wildcard(first_wildcard_, forms);
}

version_expr* version_pattern_set::match_literal(unsigned after_language, const name_forms& name) {
  for (unsigned language : {version_language_c, version_language_cxx, version_language_java}) {
    // Skips what an earlier call has covered, which needs language values that rise in the order
    // of this loop. Zero, for a first call, skips none.
    if (language <= after_language || !(languages_ & language))
      continue;
    auto variants = literals_.find(name.in(language));
    if (variants == literals_.end())
      continue;
    auto found = std::ranges::find(variants->second, language, &version_expr::mask);
    if (found != variants->second.end())
      return &*found;
  }
  return nullptr;
}

version_expr* version_pattern_set::match_wildcard(size_t from, const name_forms& name) {
  for (version_expr& wildcard : std::span(patterns_).subspan(from)) {
    if (fnmatch(wildcard.pattern.c_str(), name.in(wildcard.mask).c_str(), 0) == 0)
      return &wildcard;
  }
  return nullptr;
}

bool version_pattern_set::contains(const version_expr& pattern) const {
  // Wildcards are compared as text, not matched: a set with `foo*` does not contain `foobar`.
  std::span<const version_expr> candidates = patterns().subspan(first_wildcard_);
  if (pattern.literal) {
    auto variants = literals_.find(pattern.pattern);
    if (variants == literals_.end())
      return false;
    candidates = variants->second;
  }
  return std::ranges::any_of(candidates, [&](const version_expr& candidate) {
    return candidate.mask == pattern.mask && candidate.pattern == pattern.pattern;
  });
}

}  // namespace marlkit::vk
