#include "linker/layout/section_matcher.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <optional>
#include <utility>

#include "objfile/archive/archive.h"

namespace marlkit::vk {

namespace {

// "ARCHIVE:MEMBER" selects members, "ARCHIVE:" all of them, and ":FILE" a file outside archives.
// Empty for a pattern without the separator.
std::optional<bool> matches_archive_path(const name_pattern& pattern, char separator,
                                         const object_file& file) {
  const std::string_view text = pattern.text();
  const size_t split = text.find(separator);
  if (split == std::string_view::npos)
    return std::nullopt;

  const std::string_view archive_part = text.substr(0, split);
  const std::string_view file_part = text.substr(split + 1);
  if (!file_part.empty() && !name_pattern(file_part).matches(statement_of(file)->file_name))
    return false;
  if (!file.containing_archive)
    return archive_part.empty();
  return !archive_part.empty() &&
         name_pattern(archive_part).matches(file.containing_archive->file_name);
}

}  // namespace

std::vector<section_match> section_matcher::walk_wild(const wild_statement& wild) {
  if (wild.names_one_file(link_.info().path_separator))
    return match_named_file(wild);
  if (matches_from_index(wild))
    return match_loaded_files(wild, index_order::walk);

  std::vector<section_match> matches;
  for (const input_file_statement* input : link_.script.file_chain) {
    if (!wild.file_pattern || selects_file(*wild.file_pattern, *input->file))
      match_file(wild, *input->file, matches);
  }
  return matches;
}

bool section_matcher::unique_section_p(const section_record& section) const {
  // Each group needs a list of its own, although all such lists may have one name. Asking whether
  // a section belongs to one reads its format's record, so that waits for a relocatable link.
  const auto belongs_to_group = [&] {
    return section.has(GROUP) || section.owner->target->is_group_section(section);
  };
  if (link_.info().relocatable && belongs_to_group())
    return true;
  return std::ranges::any_of(link_.script.unique_sections, [&](const name_pattern& pattern) {
    return pattern.matches(section.name);
  });
}

std::vector<section_match> section_matcher::walk_wild_by_name(const wild_statement& wild) {
  return match_loaded_files(wild, index_order::name);
}

// Most statements apply to every file; the index spares them a look at every section.
std::vector<section_match> section_matcher::match_loaded_files(const wild_statement& wild,
                                                               index_order order) {
  update_index();
  std::vector<found_match> found;
  for (const wildcard_spec& spec : wild.section_specs) {
    if (order == index_order::walk)
      find_in_walk_order(spec, found);
    else
      find_in_index_order(spec, found);
  }
  // With one spec, the matches come in order.
  if (!std::ranges::is_sorted(found))
    std::ranges::sort(found);

  std::vector<section_match> matches;
  matches.reserve(found.size());
  for (const auto& [at, spec] : found) {
    const uint32_t position = order == index_order::walk ? at : by_name_[at].position;
    matches.push_back({sections_[position], spec});
  }
  return matches;
}

// The candidates are taken in the order of the walk, in which their sections and names lie
// together, rather than in the order of the index, in which they lie all over the link. A match is
// found by its position.
void section_matcher::find_in_walk_order(const wildcard_spec& spec,
                                         std::vector<found_match>& found) const {
  const std::span<const indexed_section> range = candidates(spec.name);
  if (range.empty())
    return;
  constexpr size_t word_bits = 64;
  std::vector<uint64_t> is_candidate((sections_.size() + word_bits - 1) / word_bits);
  for (const indexed_section& candidate : range)
    is_candidate[candidate.position / word_bits] |= uint64_t{1} << candidate.position % word_bits;

  // The candidates all have the common start, so most patterns need not read their names.
  const bool every_candidate_matches = spec.name.common_start_decides();
  for (size_t word = 0; word < is_candidate.size(); ++word) {
    for (uint64_t bits = is_candidate[word]; bits != 0; bits &= bits - 1) {
      const auto position = static_cast<uint32_t>(word * word_bits + std::countr_zero(bits));
      const section_record& section = *sections_[position];
      if ((every_candidate_matches || spec.name.matches(section.name)) &&
          !is_excluded(spec, section))
        found.emplace_back(position, &spec);
    }
  }
}

// A match is found by its place in the index, which orders by name and then as the walk does.
void section_matcher::find_in_index_order(const wildcard_spec& spec,
                                          std::vector<found_match>& found) const {
  const bool every_candidate_matches = spec.name.common_start_decides();
  for (const indexed_section& candidate : candidates(spec.name)) {
    if ((every_candidate_matches || spec.name.matches(candidate.name.text())) &&
        !is_excluded(spec, *sections_[candidate.position]))
      found.emplace_back(static_cast<uint32_t>(&candidate - by_name_.data()), &spec);
  }
}

// An archive stands for those of its members that are in the link.
std::vector<section_match> section_matcher::match_named_file(const wild_statement& wild) {
  std::vector<section_match> matches;
  object_file* file = loader_.lookup_name(wild.file_pattern->text()).file;
  if (!file)
    return matches;
  if (file->format != object_format::archive) {
    match_file(wild, *file, matches);
    return matches;
  }
  object_file* member = nullptr;
  while ((member = oxl_openr_next_archived_file(*file, member)))
    match_file(wild, *member, matches);
  return matches;
}

void section_matcher::match_file(const wild_statement& wild, object_file& file,
                                 std::vector<section_match>& matches) const {
  const input_file_statement* input = statement_of(file);
  if (!input || input->just_symbols)
    return;
  for (section_record& section : file.sections) {
    if (wild.section_specs.empty())
      matches.push_back({&section, nullptr});
    for (const wildcard_spec& spec : wild.section_specs) {
      if (spec.name.matches(section.name) && !is_excluded(spec, section))
        matches.push_back({&section, &spec});
    }
  }
}

bool section_matcher::selects_file(const name_pattern& pattern, const object_file& file) const {
  if (const auto selected = matches_archive_path(pattern, link_.info().path_separator, file))
    return *selected;
  return pattern.matches(statement_of(file)->file_name);
}

// Most specs exclude nothing, and then the section itself is not read.
bool section_matcher::is_excluded(const wildcard_spec& spec, const section_record& section) const {
  return std::ranges::any_of(spec.excluded_files, [&](const name_pattern& pattern) {
    const object_file& file = *section.owner;
    if (const auto selected = matches_archive_path(pattern, link_.info().path_separator, file))
      return *selected;
    return pattern.matches(statement_of(file)->file_name) ||
           (file.containing_archive && pattern.matches(file.containing_archive->file_name));
  });
}

// Each file's sections are sorted first, and then the files' runs are merged, with the same result
// as one stable sort. A comparison of names that start alike reads the names, and those of one file
// lie together; names of different files mostly differ in the bytes that the keys hold.
void section_matcher::update_index() {
  const std::vector<input_file_statement*>& files = link_.script.file_chain;
  if (indexed_files_ == files.size())
    return;
  std::vector<size_t> run_starts = {0};  // The sections indexed before are one run.
  for (const input_file_statement* input : std::span(files).subspan(indexed_files_)) {
    if (input->just_symbols)
      continue;
    const size_t start = by_name_.size();
    for (section_record& section : input->file->sections) {
      by_name_.push_back({name_key(section.name), static_cast<uint32_t>(sections_.size())});
      sections_.push_back(&section);
    }
    std::ranges::stable_sort(std::span(by_name_).subspan(start), {}, &indexed_section::name);
    run_starts.push_back(start);
  }
  indexed_files_ = files.size();
  merge_runs(run_starts);
}

void section_matcher::merge_runs(std::vector<size_t> run_starts) {
  std::vector<indexed_section> merged;
  merged.reserve(by_name_.size());
  const auto run = [&](size_t number) {
    const size_t end = number + 1 < run_starts.size() ? run_starts[number + 1] : by_name_.size();
    return number < run_starts.size()
               ? std::span(by_name_).subspan(run_starts[number], end - run_starts[number])
               : std::span<indexed_section>();
  };
  while (run_starts.size() > 1) {
    std::vector<size_t> merged_starts;
    for (size_t number = 0; number < run_starts.size(); number += 2) {
      // On a tie the earlier run goes first, as a stable sort keeps it.
      std::ranges::merge(run(number), run(number + 1), std::back_inserter(merged), {},
                         &indexed_section::name, &indexed_section::name);
      merged_starts.push_back(run_starts[number]);
    }
    by_name_.swap(merged);
    merged.clear();
    run_starts = std::move(merged_starts);
  }
}

std::span<const section_matcher::indexed_section> section_matcher::candidates(
    const name_pattern& pattern) const {
  const std::string_view start = pattern.common_start();
  const size_t compared_length = pattern.has_wildcards() ? start.size() : std::string_view::npos;
  const auto compared_part = [&](const indexed_section& section) {
    return section.name.text().substr(0, compared_length);
  };
  return {std::ranges::lower_bound(by_name_, start, {}, compared_part),
          std::ranges::upper_bound(by_name_, start, {}, compared_part)};
}

}  // namespace marlkit::vk
