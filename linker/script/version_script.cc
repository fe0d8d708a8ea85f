/*
 * Turns pattern texts into match records, and those into version nodes and the dynamic list that
 * the link options point to. A node is checked against the ones registered before it and then
 * added. registered_ points into versions_, a deque, whose elements stay in place while it grows
 * at the end; both grow together, so one index serves for both.
 */
#include "linker/script/version_script.h"

#include <algorithm>

#include "objfile/core/object_file.h"
#include "support/ascii.h"
#include "support/bytes.h"

namespace marlkit::vk {
namespace {

// The name that a bare pattern spells; nothing when it holds a wildcard that is not escaped.
std::optional<std::string> unescaped_name(std::string_view pattern) {
  // `a\*b` spells the name `a*b`, while `a*b` gives nothing. A backslash at the very end stands
  // for itself.
  std::string name;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '?' || c == '*' || c == '[')
      return std::nullopt;
    name += c == '\\' && i + 1 < pattern.size() ? pattern[++i] : c;
  }
  return name;
}

}  // namespace

version_expr version_script::new_vers_pattern(std::string_view text,
                                              std::optional<std::string_view> language,
                                              pattern_form form) {
  version_expr pattern{.pattern = std::string(text), .mask = language_mask(language)};
  // A wildcard keeps its text with the backslashes, because fnmatch reads the escapes itself.
  if (form == pattern_form::bare) {
    if (std::optional<std::string> name = unescaped_name(text))
      pattern.pattern = std::move(*name);
    else
      pattern.literal = false;
  }
  return pattern;
}

unsigned version_script::language_mask(std::optional<std::string_view> language) {
  if (!language || equals_ignoring_case(*language, "C"))
    return version_language_c;
  if (equals_ignoring_case(*language, "C++"))
    return version_language_cxx;
  if (equals_ignoring_case(*language, "Java"))
    return version_language_java;
  // After the error the pattern is treated as C, so that reading can go on.
  messages_.einfo("%X%P: unknown language `%s' in version information\n", *language);
  return version_language_c;
}

version_node* version_script::find_dependency(std::string_view name) {
  // Only versions registered so far are found, so a version cannot name a later one or itself.
  auto found = std::ranges::find(registered_, name, &version_node::name);
  if (found != registered_.end())
    return *found;
  messages_.einfo("%X%P: unable to find version dependency `%s'\n", name);
  return nullptr;
}

void version_script::register_vers_node(std::string_view name, version_patterns patterns,
                                        std::vector<version_node*> dependencies) {
  // An anonymous version has to be the only one. Looking at the first is enough, since none can be
  // added behind another. The refused version is dropped whole, whereas a duplicate tag below is
  // reported and still registered.
  if (!registered_.empty() && (name.empty() || registered_.front()->name.empty())) {
    messages_.einfo("%X%P: anonymous version tag cannot be combined with other version tags\n");
    return;
  }
  for (const version_node* earlier : registered_) {
    if (earlier->name == name)
      messages_.einfo("%X%P: duplicate version tag `%s'\n", name);
  }

  version& added = versions_.emplace_back();
  added.globals.add(std::move(patterns.globals));
  added.globals.finalize();
  added.locals.add(std::move(patterns.locals));
  added.locals.finalize();
  // Both sets must be finalized by now, because the comparison reads their final order and index.
  // The new version joins registered_ only at the end, which keeps it from being compared with
  // itself.
  report_duplicates(added.globals, &version::locals);
  report_duplicates(added.locals, &version::globals);

  added.node.name = name;
  // The new element is already counted, so the first named version gets 1 and the second 2.
  added.node.version_number = name.empty() ? 0 : versions_.size();
  added.node.globals = &added.globals;
  added.node.locals = &added.locals;
  added.node.dependencies = std::move(dependencies);
  registered_.push_back(&added.node);
}

// A pattern may not be global in one version and local in another.
void version_script::report_duplicates(const version_pattern_set& patterns,
                                       version_pattern_set version::*rivals) {
  for (const version_expr& pattern : patterns.patterns()) {
    for (size_t earlier = 0; earlier < registered_.size(); ++earlier) {
      if ((versions_[earlier].*rivals).contains(pattern))
        messages_.einfo("%X%P: duplicate expression `%s' in version information\n",
                        pattern.pattern);
    }
  }
}

void version_script::register_exports_version(std::string_view name) {
  version_patterns patterns;
  for (object_file* file : options_.link_info.input_files) {
    section_record* exports = oxl_get_section_by_name(*file, ".exports");
    if (!exports)
      continue;
    std::optional<byte_vector> contents = oxl_malloc_and_get_section(*file, *exports);
    if (!contents)
      messages_.einfo("%X%P: unable to read .exports section contents\n");
    // The section is a run of names ended by NULs: `foo\0bar\0` gives foo and bar. When it could
    // not be read, the walk goes on to the next file with no names from this one.
    std::string_view names = contents ? as_text(*contents) : "";
    while (!names.empty()) {
      std::string_view exported = names.substr(0, names.find('\0'));
      patterns.globals.push_back(new_vers_pattern(exported, std::nullopt, pattern_form::bare));
      // The minimum covers a last name without a NUL, where one more character would pass the end.
      names.remove_prefix(std::min(exported.size() + 1, names.size()));
    }
    exports->flags |= EXCLUDE | KEEP;
  }
  // The bare form makes the star a wildcard, so this local pattern matches any symbol.
  patterns.locals.push_back(new_vers_pattern("*", std::nullopt, pattern_form::bare));
  register_vers_node(name, std::move(patterns));
}

void version_script::append_dynamic_list(std::vector<version_expr> patterns) {
  dynamic_list_.add(std::move(patterns));
  // The options keep a pointer to this member, so the object must stay where it is while they are
  // in use.
  options_.link_info.dynamic_list = &dynamic_list_;
}

void version_script::append_dynamic_list_cpp_new() {
  append_cpp_patterns("operator new*", "operator delete*");
}

void version_script::append_dynamic_list_cpp_typeinfo() {
  append_cpp_patterns("typeinfo name for*", "typeinfo for*");
}

void version_script::append_cpp_patterns(std::string_view first, std::string_view second) {
  // These are matched against demangled names, because their language is C++.
  append_dynamic_list({new_vers_pattern(first, "C++", pattern_form::bare),
                       new_vers_pattern(second, "C++", pattern_form::bare)});
}

}  // namespace marlkit::vk
