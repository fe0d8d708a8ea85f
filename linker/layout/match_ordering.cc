#include "linker/layout/match_ordering.h"

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "linker/layout/name_key.h"
#include "support/reversed.h"

namespace marlkit::vk {

namespace {

using match_list = std::vector<section_match>;

constexpr std::array sort_kinds = {sort_kind::none, sort_kind::by_name, sort_kind::by_alignment,
                                   sort_kind::by_name_alignment, sort_kind::by_alignment_name};

template <typename Value>
class per_sort_kind {
 public:
  Value& operator[](sort_kind kind) { return values_[static_cast<size_t>(kind)]; }

 private:
  std::array<Value, sort_kinds.size()> values_{};
};

// Larger alignments come first. `Sorted` has a section's name and alignment.
template <class Sorted>
bool precedes(sort_kind kind, const Sorted& a, const Sorted& b) {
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

bool precedes(const section_match& newcomer, const section_record& placed) {
  return precedes(newcomer.sort(), *newcomer.section, placed);
}

// A member sorts by its archive's name first.
std::pair<std::string_view, std::string_view> file_key(const section_match& match) {
  const object_file& file = *match.section->owner;
  return {(file.containing_archive ? *file.containing_archive : file).file_name, file.file_name};
}

// What a sort compares of a match, read once rather than from its section at each comparison:
// the sections of a long list lie all over the link.
struct sort_key {
  name_key name;
  unsigned alignment_power;
  section_match match;
};

// False, with nothing done, when the matches differ in their sort kind.
bool sort_if_uniform(std::span<section_match> matches) {
  if (std::ranges::adjacent_find(matches, std::not_equal_to(), &section_match::sort) !=
      matches.end())
    return false;
  if (matches.size() <= 1 || matches.front().sort() == sort_kind::none)
    return true;

  std::vector<sort_key> keys;
  keys.reserve(matches.size());
  for (const section_match& match : matches)
    keys.push_back({name_key(match.section->name), match.section->alignment_power, match});
  const sort_kind kind = matches.front().sort();
  std::ranges::stable_sort(
      keys, [kind](const sort_key& a, const sort_key& b) { return precedes(kind, a, b); });
  std::ranges::transform(keys, matches.begin(), &sort_key::match);
  return true;
}

// A sequence held as a treap. Each subtree knows which of its sections sorts last under each kind,
// so a newcomer finds the first section that it precedes without visiting the others.
class match_sequence {
 public:
  void insert(const section_match& match) {
    root_ = insert_below(root_, nodes_.emplace_back(node{match, priorities_()}));
  }

  void copy_to(std::span<section_match> matches) const { copy(root_, matches.data()); }

 private:
  struct node {
    section_match match;
    std::minstd_rand::result_type priority;
    node* left = nullptr;
    node* right = nullptr;
    per_sort_kind<const section_record*> sorts_last = {};
  };

  static node* refreshed(node& top) {
    for (const sort_kind kind : sort_kinds) {
      const section_record* last = top.match.section;
      for (node* child : {top.left, top.right}) {
        if (child && precedes(kind, *last, *child->sorts_last[kind]))
          last = child->sorts_last[kind];
      }
      top.sorts_last[kind] = last;
    }
    return &top;
  }

  // Returns the subtree's new top.
  static node* insert_below(node* top, node& newcomer) {
    if (!top)
      return refreshed(newcomer);

    const section_match& match = newcomer.match;
    const bool goes_left = precedes(match, *top->match.section) ||
                           (top->left && precedes(match, *top->left->sorts_last[match.sort()]));
    node*& branch = goes_left ? top->left : top->right;
    branch = insert_below(branch, newcomer);
    if (branch != &newcomer || newcomer.priority <= top->priority)
      return refreshed(*top);

    node*& inner_branch = goes_left ? newcomer.right : newcomer.left;
    branch = inner_branch;
    inner_branch = refreshed(*top);
    return refreshed(newcomer);
  }

  static section_match* copy(const node* top, section_match* to) {
    if (!top)
      return to;
    to = copy(top->left, to);
    *to = top->match;
    return copy(top->right, to + 1);
  }

  std::deque<node> nodes_;
  node* root_ = nullptr;
  std::minstd_rand priorities_;  // They shape the treap, never the sequence.
};

void insert_in_turn(std::span<section_match> matches) {
  if (sort_if_uniform(matches))
    return;
  match_sequence sequence;
  for (const section_match& match : matches)
    sequence.insert(match);
  sequence.copy_to(matches);
}

struct edge_node {
  section_match match;
  match_list left_subtree = {};  // In order of arrival.
};

// The root of the search tree and its descendants to the right. Unsorted matches and those that
// arrive in order all end up there, so it is searched by bisection.
std::vector<edge_node> right_edge(const match_list& matches) {
  std::vector<edge_node> edge;

  // The first node that a match precedes is one that sorts after all the nodes above it.
  per_sort_kind<std::vector<size_t>> rising_nodes;
  for (const section_match& match : matches) {
    const std::vector<size_t>& candidates = rising_nodes[match.sort()];
    const auto turn = std::ranges::partition_point(
        candidates, [&](size_t index) { return !precedes(match, *edge[index].match.section); });
    if (turn != candidates.end()) {
      edge[*turn].left_subtree.push_back(match);
      continue;
    }

    for (const sort_kind kind : sort_kinds) {
      std::vector<size_t>& rising = rising_nodes[kind];
      if (rising.empty() || precedes(kind, *edge[rising.back()].match.section, *match.section))
        rising.push_back(edge.size());
    }
    edge.push_back({match});
  }
  return edge;
}

}  // namespace

void sort_by_insertion(match_list& matches, file_order files) {
  if (files == file_order::as_loaded) {
    insert_in_turn(matches);
    return;
  }
  std::ranges::stable_sort(matches, {}, file_key);
  for (auto first = matches.begin(); first != matches.end();) {
    const auto end = std::ranges::upper_bound(first, matches.end(), file_key(*first), {}, file_key);
    insert_in_turn({first, end});
    first = end;
  }
}

// The tree may be as deep as there are matches, so its subtrees wait on a stack, the first on top.
void sort_by_tree(match_list& matches) {
  std::vector<match_list> subtrees = {std::exchange(matches, {})};
  while (!subtrees.empty()) {
    match_list subtree = std::move(subtrees.back());
    subtrees.pop_back();
    if (sort_if_uniform(subtree)) {
      matches.insert(matches.end(), subtree.begin(), subtree.end());
      continue;
    }
    std::vector<edge_node> edge = right_edge(subtree);
    for (edge_node& node : reversed(edge)) {
      subtrees.push_back({node.match});
      subtrees.push_back(std::move(node.left_subtree));
    }
  }
}

}  // namespace marlkit::vk
