#include "objfile/core/target_choice.h"

#include <algorithm>
#include <cstdlib>

#include "objfile/core/object_file.h"
#include "support/paths.h"

namespace marlkit {
namespace {

struct triplet_rule {
  std::string_view pattern;
  std::string_view target;
};

constexpr triplet_rule triplet_rules[] = {{"rx-*-elf", "elf32-rx-le"}};

target_span registered_targets;
const target_vector* default_target = nullptr;

const target_vector* target_named(std::string_view name) {
  return oxl_search_for_target([name](const target_vector& target) { return target.name == name; });
}

const target_vector* target_for(std::string_view name_or_triplet) {
  if (const target_vector* target = target_named(name_or_triplet))
    return target;
  for (const triplet_rule& rule : triplet_rules) {
    if (matches_wildcard(rule.pattern, name_or_triplet))
      return target_named(rule.target);
  }
  return oxl_fail(library_error::invalid_target, nullptr);
}

std::optional<std::string_view> architecture_ending_in(std::string_view text) {
  for (const std::string_view name : oxl_arch_list()) {
    if (name == text || name.ends_with(concat({":", text})))
      return name;
  }
  return std::nullopt;
}

// Of "elf32-rx-le" this tries "rx-le" and then "rx".
std::optional<std::string_view> architecture_in(std::string_view target) {
  std::string_view text = target.substr(target.find('-') + 1);
  while (!architecture_ending_in(text) && text.rfind('-') != std::string_view::npos)
    text = text.substr(0, text.rfind('-'));
  return architecture_ending_in(text);
}

}  // namespace

void register_targets(target_span targets) {
  registered_targets = targets;
  default_target = targets.front();
}

target_span oxl_registered_targets() {
  return registered_targets;
}

std::vector<std::string_view> oxl_target_list() {
  std::vector<std::string_view> names;
  for (const target_vector* target : registered_targets)
    names.push_back(target->name);
  return names;
}

const target_vector& oxl_default_target() {
  return *default_target;
}

bool oxl_set_default_target(std::string_view name) {
  const target_vector* target = target_for(name);
  if (target)
    default_target = target;
  return target != nullptr;
}

const target_vector* oxl_find_target(target_name name, object_file* file) {
  if (const char* from_environment = name ? nullptr : std::getenv("ZEPTARGET"))
    name = from_environment;
  const bool is_default = !name || *name == "default";
  const target_vector* target = is_default ? default_target : target_for(*name);
  if (file) {
    file->target_is_default = is_default;
    if (target)
      file->target = target;
  }
  return target;
}

std::optional<target_info> oxl_get_target_info(target_name name, object_file* file) {
  const target_vector* target = oxl_find_target(name, file);
  if (!target)
    return std::nullopt;
  return target_info{.target = target,
                     .is_big_endian = target->data_order != byte_order::little,
                     .underscoring = target->symbol_leading_char,
                     .architecture_name = architecture_in(target->name)};
}

}  // namespace marlkit
