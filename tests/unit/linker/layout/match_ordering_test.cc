// The orderings against plain versions of their rules: a list searched from its front, and a
// binary tree that each section descends.

#include "linker/layout/match_ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace marlkit::vk {
namespace {

// Negative, zero or positive, as the sort kind compares two sections; zero for no sort.
int compare(sort_kind kind, const section_record& a, const section_record& b) {
  const int by_name = a.name.compare(b.name);
  // The operands are swapped so that the larger alignment comes first: a power of 2 against one of
  // 0 gives -2.
  const int by_alignment =
      static_cast<int>(b.alignment_power) - static_cast<int>(a.alignment_power);
  switch (kind) {
    case sort_kind::by_name: return by_name;
    case sort_kind::by_alignment: return by_alignment;
    case sort_kind::by_name_alignment: return by_name != 0 ? by_name : by_alignment;
    case sort_kind::by_alignment_name: return by_alignment != 0 ? by_alignment : by_name;
    case sort_kind::none: break;
  }
  return 0;
}

// Members sort by their archive's name, and then by their own.
int compare_files(const section_match& a, const section_match& b) {
  const auto archive_name = [](const object_file& file) -> const std::string& {
    // A file outside any archive stands in for its own archive, so a loose "b.o" is ordered
    // against "lib.a" by those two names.
    return (file.containing_archive ? *file.containing_archive : file).file_name;
  };
  const object_file& file_a = *a.section->owner;
  const object_file& file_b = *b.section->owner;
  const int by_archive = archive_name(file_a).compare(archive_name(file_b));
  return by_archive != 0 ? by_archive : file_a.file_name.compare(file_b.file_name);
}

// Puts each match in front of the first entry that it must precede, so that ties keep their order
// of arrival. By name, files are compared first and the sort kind only orders the sections within
// one file.
std::vector<section_match> insert_into_list(const std::vector<section_match>& matches,
                                            file_order files) {
  std::vector<section_match> list;
  for (const section_match& match : matches) {
    auto place = list.begin();
    for (; place != list.end(); ++place) {
      if (files == file_order::by_name) {
        const int files_compared = compare_files(*place, match);
        if (files_compared < 0)
          continue;
        // The place is now just past the entries of the match's own file, where the match goes
        // whatever its sort kind.
        if (files_compared > 0)
          break;
      }
      // The sort kind of the new match decides, not that of the entry. With mixed kinds the result
      // therefore depends on the order of arrival.
      if (compare(match.sort(), *match.section, *place->section) < 0)
        break;
    }
    list.insert(place, match);
  }
  return list;
}

// The left subtree holds what went strictly before the node, the right one everything else, ties
// included.
struct tree_node {
  section_match match;
  std::unique_ptr<tree_node> left, right;
};

// Walks left subtree, node and right subtree, which yields the matches in their final order.
void collect(const tree_node* node, std::vector<section_match>& out) {
  if (!node)
    return;
  collect(node->left.get(), out);
  out.push_back(node->match);
  collect(node->right.get(), out);
}

std::vector<section_match> insert_into_tree(const std::vector<section_match>& matches) {
  std::unique_ptr<tree_node> root;
  for (const section_match& match : matches) {
    // This points at the link to fill rather than at a node, so an empty tree needs no case of its
    // own.
    std::unique_ptr<tree_node>* place = &root;
    while (*place) {
      // A match with no sort compares as 0 and goes right at each node, hence to the end of what
      // is there so far. With mixed kinds the shape of the tree decides which sections meet, so
      // the outcome may differ from that of the list.
      const bool goes_left = compare(match.sort(), *match.section, *(*place)->match.section) < 0;
      place = goes_left ? &(*place)->left : &(*place)->right;
    }
    *place = std::make_unique<tree_node>(tree_node{match});
  }
  std::vector<section_match> out;
  collect(root.get(), out);
  return out;
}

// Few names and alignments, so that ties are common; every sort kind, none included.
class random_matches {
 public:
  random_matches() {
    archive_.format = object_format::archive;
    for (const char* name : {"b.o", "a.o", "m.o", "a.o"})
      files_.push_back(std::make_unique<object_file>(name, io_direction::read));
    // The two files named "a.o" now differ in their archive: one is loose and one is in lib.a.
    files_[2]->containing_archive = &archive_;
    files_[3]->containing_archive = &archive_;
    for (int kind = 0; kind < 5; ++kind)
      specs_.push_back({.name = name_pattern("*"), .sort = static_cast<sort_kind>(kind)});
  }

  // Draws one sort kind for all the matches, or one for each when mixed_kinds is set.
  std::vector<section_match> make(size_t count, bool mixed_kinds) {
    static const std::vector<std::string> names = {".a", ".b", ".a.1", ".c", ".b.2"};
    const size_t fixed_kind = random_() % specs_.size();
    std::vector<section_match> matches;
    for (size_t i = 0; i < count; ++i) {
      // The matches keep pointers to the sections. A deque leaves its elements where they are when
      // it grows at the end, so earlier results stay valid.
      section_record& section = sections_.emplace_back();
      section.name = names[random_() % names.size()];
      section.alignment_power = random_() % 3;
      section.owner = files_[random_() % files_.size()].get();
      matches.push_back({&section, &specs_[mixed_kinds ? random_() % specs_.size() : fixed_kind]});
    }
    return matches;
  }

 private:
  // The seed is fixed, so a round that fails does so again on the next run.
  std::mt19937 random_{20240};
  object_file archive_{"lib.a", io_direction::read};
  std::vector<std::unique_ptr<object_file>> files_;
  std::vector<wildcard_spec> specs_;
  std::deque<section_record> sections_;
};

// Compares addresses rather than contents, so two sections with the same name and alignment that
// changed places are noticed.
bool same_order(const std::vector<section_match>& a, const std::vector<section_match>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const section_match& x, const section_match& y) {
                      return x.section == y.section && x.spec == y.spec;
                    });
}

TEST(match_ordering, agrees_with_inserting_each_section_in_turn) {
  random_matches source;
  for (int round = 0; round < 3000; ++round) {
    // The count runs from 0 to 23, which includes the empty list. Every fourth round keeps to a
    // single sort kind.
    const std::vector<section_match> matches = source.make(round % 24, round % 4 != 0);
    for (const file_order files : {file_order::as_loaded, file_order::by_name}) {
      // Sorting is done in place, so it works on a copy and leaves the order of arrival for the
      // plain version.
      std::vector<section_match> sorted = matches;
      sort_by_insertion(sorted, files);
      ASSERT_TRUE(same_order(sorted, insert_into_list(matches, files))) << "round " << round;
    }
    std::vector<section_match> sorted = matches;
    sort_by_tree(sorted);
    ASSERT_TRUE(same_order(sorted, insert_into_tree(matches))) << "round " << round;
  }
}

}  // namespace
}  // namespace marlkit::vk
