#include "linker/layout/section_sorting.h"

#include <algorithm>
#include <compare>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace marlkit::vk {

namespace {

constexpr size_t min_simple_prefix = 4;

// Larger alignments come first.
bool sorts_before(sort_kind kind, const section_record& a, const section_record& b) {
  switch (kind) {
    case sort_kind::by_name: return a.name < b.name;
    case sort_kind::by_alignment: return b.alignment_power < a.alignment_power;
    case sort_kind::by_name_alignment:
      return std::tie(a.name, b.alignment_power) < std::tie(b.name, a.alignment_power);
    case sort_kind::by_alignment_name:
      return std::tie(b.alignment_power, a.name) < std::tie(a.alignment_power, b.name);
    case sort_kind::none: break;
  }
  return false;
}

// A member sorts by its archive's name first.
std::pair<std::string_view, std::string_view> file_key(const section_record& section) {
  const object_file& file = *section.owner;
  return {(file.containing_archive ? *file.containing_archive : file).file_name, file.file_name};
}

// The newcomer's own spec decides how it is compared.
bool goes_before(const section_match& newcomer, const section_match& placed, bool files_sorted) {
  if (files_sorted) {
    const auto order = file_key(*newcomer.section) <=> file_key(*placed.section);
    if (std::is_neq(order))
      return std::is_lt(order);
  }
  return sorts_before(newcomer.sort(), *newcomer.section, *placed.section);
}

bool has_one_sort_kind(std::span<const section_match> matches) {
  return std::ranges::adjacent_find(matches, std::not_equal_to(), &section_match::sort) ==
         matches.end();
}

void sort_uniformly(std::vector<section_match>& matches, bool files_sorted) {
  if (matches.empty() || (!files_sorted && matches.front().sort() == sort_kind::none))
    return;
  std::ranges::stable_sort(matches, [&](const section_match& a, const section_match& b) {
    return goes_before(a, b, files_sorted);
  });
}

bool is_simple(const wildcard_spec& spec) {
  return !spec.name.has_wildcards() ||
         (spec.name.is_prefix_pattern() && spec.name.prefix().size() >= min_simple_prefix);
}

// Whether `wide` matches every name that `narrow` does; both are simple.
bool covers(const name_pattern& wide, const name_pattern& narrow) {
  return wide.has_wildcards() ? narrow.prefix().starts_with(wide.prefix())
                              : narrow.text() == wide.text();
}

bool any_overlap(std::span<const wildcard_spec> specs) {
  for (const wildcard_spec& a : specs) {
    for (const wildcard_spec& b : specs) {
      if (&a != &b && covers(a.name, b.name))
        return true;
    }
  }
  return false;
}

bool has_common_shape(std::span<const wildcard_spec> specs) {
  // The number of specs, and how many of them have a wildcard.
  using shape = std::pair<size_t, size_t>;
  constexpr shape common_shapes[] = {{1, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
  const shape actual(specs.size(), std::ranges::count_if(specs, &name_pattern::has_wildcards,
                                                         &wildcard_spec::name));
  return std::ranges::count(common_shapes, actual) != 0 && std::ranges::all_of(specs, is_simple) &&
         !any_overlap(specs);
}

sort_kind with_setting(sort_kind written, section_order setting) {
  const bool by_name = setting == section_order::by_name;
  if (written == sort_kind::none)
    return by_name ? sort_kind::by_name : sort_kind::by_alignment;
  if (written == sort_kind::by_name && !by_name)
    return sort_kind::by_name_alignment;
  if (written == sort_kind::by_alignment && by_name)
    return sort_kind::by_alignment_name;
  return written;
}

// A search tree in which each match finds its way by its own sort kind; an unsorted one keeps
// right.
class match_tree {
 public:
  explicit match_tree(size_t count) { nodes_.reserve(count); }

  void insert(const section_match& match) {
    node** link = &root_;
    while (*link)
      link = goes_before(match, (*link)->match, false) ? &(*link)->left : &(*link)->right;
    *link = &nodes_.emplace_back(node{match});
  }

  std::vector<section_match> in_order() const {
    std::vector<section_match> matches;
    std::vector<const node*> pending;
    for (const node* next = root_; next || !pending.empty();) {
      for (; next; next = next->left)
        pending.push_back(next);
      matches.push_back(pending.back()->match);
      next = pending.back()->right;
      pending.pop_back();
    }
    return matches;
  }

 private:
  struct node {
    section_match match;
    node* left = nullptr;
    node* right = nullptr;
  };

  std::vector<node> nodes_;
  node* root_ = nullptr;
};

}  // namespace

void update_wild_statements(link_script& script, section_order setting) {
  if (setting == section_order::unsorted)
    return;
  script.for_each<wild_statement>([setting](wild_statement& wild) {
    for (wildcard_spec& spec : wild.section_specs)
      spec.sort = with_setting(spec.sort, setting);
  });
}

bool sorts_before_attaching(const wild_statement& wild) {
  const std::vector<wildcard_spec>& specs = wild.section_specs;
  if (wild.file_names_sorted || !has_common_shape(specs))
    return false;
  const auto exact =
      std::ranges::find_if_not(specs, &name_pattern::has_wildcards, &wildcard_spec::name);
  const wildcard_spec& leading = exact != specs.end() ? *exact : specs.front();
  return leading.sort == sort_kind::by_name;
}

void sort_by_tree(std::vector<section_match>& matches) {
  if (has_one_sort_kind(matches)) {
    sort_uniformly(matches, false);
    return;
  }
  match_tree tree(matches.size());
  for (const section_match& match : matches)
    tree.insert(match);
  matches = tree.in_order();
}

void sort_by_insertion(const wild_statement& wild, std::vector<section_match>& matches) {
  const bool files_sorted = wild.file_names_sorted;
  if (has_one_sort_kind(matches)) {
    sort_uniformly(matches, files_sorted);
    return;
  }

  // Mixed kinds are no ordering: each section goes before the first one that it precedes.
  for (auto newcomer = matches.begin(); newcomer != matches.end(); ++newcomer) {
    if (!files_sorted && newcomer->sort() == sort_kind::none)
      continue;
    const auto place = std::find_if(matches.begin(), newcomer, [&](const section_match& placed) {
      return goes_before(*newcomer, placed, files_sorted);
    });
    std::rotate(place, newcomer, std::next(newcomer));
  }
}

}  // namespace marlkit::vk
