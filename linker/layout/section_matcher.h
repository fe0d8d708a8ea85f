// Finds the input sections that a wildcard statement selects.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "linker/input/input_loader.h"
#include "linker/layout/name_key.h"
#include "linker/script/link_context.h"

namespace marlkit::vk {

struct section_match {
  sort_kind sort() const { return spec ? spec->sort : sort_kind::none; }

  section_record* section;
  const wildcard_spec* spec;  // Null when the statement takes every section.
};

class section_matcher {
 public:
  section_matcher(const link_context& link, input_loader& loader) : link_(link), loader_(loader) {}

  // In the order of files, of each file's sections and of the specs. A section comes once for each
  // spec that it matches.
  std::vector<section_match> walk_wild(const wild_statement& wild);

  // Whether the statement's sections are found through the index of names: it takes named
  // sections of every file.
  static bool matches_from_index(const wild_statement& wild) {
    return !wild.file_pattern && !wild.section_specs.empty();
  }
  // For such a statement, the matches of walk_wild in the order that a stable sort by name would
  // give them. The index has them in that order already.
  std::vector<section_match> walk_wild_by_name(const wild_statement& wild);

  // Whether the section must have an output section to itself.
  bool unique_section_p(const section_record& section) const;

 private:
  struct indexed_section {
    name_key name;
    uint32_t position;  // In `sections_`.
  };

  enum class index_order { walk, name };
  // The position of a match in the walk or its place in the index, as the order asks.
  using found_match = std::pair<uint32_t, const wildcard_spec*>;
  std::vector<section_match> match_loaded_files(const wild_statement& wild, index_order order);
  void find_in_walk_order(const wildcard_spec& spec, std::vector<found_match>& found) const;
  void find_in_index_order(const wildcard_spec& spec, std::vector<found_match>& found) const;
  std::vector<section_match> match_named_file(const wild_statement& wild);
  void match_file(const wild_statement& wild, object_file& file,
                  std::vector<section_match>& matches) const;
  bool selects_file(const name_pattern& pattern, const object_file& file) const;
  bool is_excluded(const wildcard_spec& spec, const section_record& section) const;

  void update_index();
  // Merges the sorted runs of the index that start at these places into one.
  void merge_runs(std::vector<size_t> run_starts);
  std::span<const indexed_section> candidates(const name_pattern& pattern) const;

  link_context link_;
  input_loader& loader_;

  // The sections of the files loaded so far, in the order of a walk and sorted by name.
  size_t indexed_files_ = 0;
  std::vector<section_record*> sections_;
  std::vector<indexed_section> by_name_;
};

}  // namespace marlkit::vk
