#include "objfile/link/link_info.h"

#include "support/format.h"

namespace marlkit {
namespace {

// The name that a reference leads to instead of its own, if any.
std::optional<std::string> wrapped_name(const object_file& file, const link_info_record& info,
                                        std::string_view name) {
  if (info.wrap_hash.empty())
    return std::nullopt;
  const bool has_prefix =
      name.starts_with(file.target->symbol_leading_char) || name.starts_with(info.wrap_char);
  const std::string_view prefix = name.substr(0, has_prefix ? 1 : 0);
  const std::string_view rest = name.substr(prefix.size());

  if (info.wrap_hash.contains(rest))
    return concat({prefix, "__wrap_", rest});
  constexpr std::string_view real = "__real_";
  if (rest.starts_with(real) && info.wrap_hash.contains(rest.substr(real.size())))
    return concat({prefix, rest.substr(real.size())});
  return std::nullopt;
}

}  // namespace

link_hash_entry* oxl_wrapped_link_hash_lookup(const object_file& file, link_info_record& info,
                                              std::string_view name) {
  const std::optional<std::string> wrapped = wrapped_name(file, info, name);
  return info.link_hash->lookup(wrapped ? *wrapped : name);
}

link_hash_entry& oxl_wrapped_link_hash_lookup_or_create(const object_file& file,
                                                        link_info_record& info,
                                                        std::string_view name) {
  const std::optional<std::string> wrapped = wrapped_name(file, info, name);
  return info.link_hash->lookup_or_create(wrapped ? *wrapped : name);
}

}  // namespace marlkit
