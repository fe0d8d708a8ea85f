#include "objfile/core/recognition.h"

#include <algorithm>
#include <utility>

#include "objfile/core/target_choice.h"

namespace marlkit {
namespace {

// All that a recogniser may put into a file.
struct preserved_state {
  const target_vector* target = nullptr;
  object_flags file_flags = 0;
  const arch_record* arch = &unknown_architecture;
  uint64_t start_address = 0;
  section_list sections;
  uint32_t symbol_count = 0;
  bool has_index = false;
  bool is_thin = false;
  std::unique_ptr<file_format_data> format_data;

  void swap_with(object_file& file) {
    std::swap(target, file.target);
    std::swap(file_flags, file.file_flags);
    std::swap(arch, file.arch);
    std::swap(start_address, file.start_address);
    std::swap(sections, file.sections);
    std::swap(symbol_count, file.symbol_count);
    std::swap(has_index, file.has_index);
    std::swap(is_thin, file.is_thin);
    std::swap(format_data, file.format_data);
  }
};

struct attempt {
  bool accepted;
  preserved_state state;
};

bool run_recogniser(object_file& file) {
  switch (file.format) {
    case object_format::object: return file.target->recognise_object(file);
    case object_format::archive: return file.target->recognise_archive(file);
    case object_format::core: return file.target->recognise_core(file);
    case object_format::unknown: break;
  }
  return false;
}

// Leaves the file as it was.
attempt try_target(object_file& file, const target_vector& target) {
  preserved_state state{.target = &target, .file_flags = file.file_flags};
  state.swap_with(file);
  file.position = 0;
  oxl_set_error(library_error::wrong_format);
  const bool accepted = run_recogniser(file);
  state.swap_with(file);
  return {accepted, std::move(state)};
}

using match_list = std::vector<preserved_state>;

match_list only(preserved_state match) {
  match_list matches;
  matches.push_back(std::move(match));
  return matches;
}

bool is_default(const preserved_state& match) {
  return match.target == &oxl_default_target();
}

// The best matches among the targets that may be guessed; nothing when an error ends the search.
// An archive matches only in part unless its first member vouches for the target.
std::optional<match_list> try_other_targets(object_file& file) {
  match_list full;
  match_list partial;
  for (const target_vector* target : oxl_registered_targets()) {
    if (target->name == raw_image_target_name || (!file.target_is_default && target == file.target))
      continue;
    auto [accepted, state] = try_target(file, *target);
    const library_error error = oxl_get_error();
    if (accepted && (file.format != object_format::archive || state.has_index)) {
      if (is_default(state))
        return only(std::move(state));
      full.push_back(std::move(state));
    } else if (accepted || error == library_error::wrong_object_format ||
               error == library_error::file_ambiguous) {
      partial.push_back(std::move(state));
    } else if (error != library_error::wrong_format) {
      return std::nullopt;
    }
  }

  if (!full.empty())
    return full;
  const auto preferred = std::ranges::find_if(partial, is_default);
  return preferred != partial.end() ? only(std::move(*preferred)) : std::move(partial);
}

std::optional<match_list> find_matches(object_file& file) {
  if (!file.target_is_default) {
    if (attempt named = try_target(file, *file.target); named.accepted)
      return only(std::move(named.state));
    // Whoever asks for a raw image wants the bytes, even those of an archive.
    if (file.format == object_format::archive && file.target->name == raw_image_target_name)
      return match_list();
  }
  return try_other_targets(file);
}

}  // namespace

bool oxl_check_format(object_file& file, object_format format) {
  std::vector<std::string_view> matching;
  return oxl_check_format_matches(file, format, matching);
}

bool oxl_check_format_matches(object_file& file, object_format format,
                              std::vector<std::string_view>& matching) {
  matching.clear();
  if (!file.is_readable())
    return oxl_fail(library_error::invalid_operation);
  if (file.format != object_format::unknown)
    return file.format == format;

  file.format = format;
  std::optional<match_list> matches = find_matches(file);
  if (matches && matches->size() == 1) {
    matches->front().swap_with(file);
    file.output_started = file.direction == io_direction::both;
    return true;
  }

  file.format = object_format::unknown;
  if (!matches)
    return false;
  for (const preserved_state& match : *matches)
    matching.push_back(match.target->name);
  return oxl_fail(matching.empty() ? library_error::file_not_recognized
                                   : library_error::file_ambiguous);
}

}  // namespace marlkit
