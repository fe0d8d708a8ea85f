#include "tools/debuginfo/stabs/type_tables.h"

#include "support/reversed.h"
#include "tools/debuginfo/complain.h"

namespace marlkit::debuginfo {
namespace {

struct builtin_description {
  std::string_view name;
  std::optional<scalar_description> scalar;
};

// Type numbers -1, -2 and so on.
constexpr builtin_description builtin_types[] = {
    {"int", signed_scalar(4)},
    {"char", signed_scalar(1)},
    {"short", signed_scalar(2)},
    {"long", signed_scalar(4)},
    {"unsigned char", unsigned_scalar(1)},
    {"signed char", signed_scalar(1)},
    {"unsigned short", unsigned_scalar(2)},
    {"unsigned int", unsigned_scalar(4)},
    {"unsigned long", unsigned_scalar(4)},
    {"unsigned long", unsigned_scalar(4)},
    {"void", void_scalar},
    {"float", float_scalar(4)},
    {"double", float_scalar(8)},
    {"long double", float_scalar(8)},
    {"integer", signed_scalar(4)},
    {"boolean", bool_scalar(4)},
    {"short real", float_scalar(4)},
    {"real", float_scalar(8)},
    {"stringptr", std::nullopt},
    {"character", unsigned_scalar(1)},
    {"logical*1", bool_scalar(1)},
    {"logical*2", bool_scalar(2)},
    {"logical*4", bool_scalar(4)},
    {"logical", bool_scalar(4)},
    {"complex", complex_scalar(8)},
    {"double complex", complex_scalar(16)},
    {"integer*1", signed_scalar(1)},
    {"integer*2", signed_scalar(2)},
    {"integer*4", signed_scalar(4)},
    {"wchar", signed_scalar(2)},
    {"long long", signed_scalar(8)},
    {"unsigned long long", unsigned_scalar(8)},
    {"logical*8", bool_scalar(8)},
    {"integer*8", signed_scalar(8)},
};

}  // namespace

debug_type_slot*& stab_type_tables::type_file::operator[](int32_t index) {
  const auto place = static_cast<size_t>(index);
  if (place >= near_.size() + growth_step)
    return far_[index];
  if (place >= near_.size()) {
    near_.resize(place + 1);
    while (!far_.empty() && far_.begin()->first <= index) {
      const auto moved = far_.extract(far_.begin());
      near_[static_cast<size_t>(moved.key())] = moved.mapped();
    }
  }
  return near_[place];
}

stab_type_tables::type_file& stab_type_tables::add_type_file() {
  return *unit_files_.emplace_back(&all_files_.emplace_back());
}

void stab_type_tables::start_unit() {
  unit_files_.clear();
  add_type_file();
}

void stab_type_tables::begin_include(std::string_view name, uint64_t checksum) {
  include_record& include = includes_.emplace_back(include_record{name, &add_type_file()});
  open_includes_.push_back(&include);
  newest_includes_[{checksum, name}] = &include;
}

optional_name stab_type_tables::end_include() {
  if (!open_includes_.empty()) {
    open_includes_.back()->has_ended = true;
    open_includes_.pop_back();
  }
  return open_includes_.empty() ? std::nullopt : optional_name(open_includes_.back()->name);
}

bool stab_type_tables::repeat_include(std::string_view name, uint64_t checksum) {
  const auto found = newest_includes_.find({checksum, name});
  const bool is_known = found != newest_includes_.end();
  if (is_known && found->second->has_ended)
    unit_files_.push_back(found->second->types);
  else
    add_type_file();
  return is_known;
}

debug_type_slot* stab_type_tables::find_slot(stab_type_number number) {
  if (number.file < 0 || static_cast<size_t>(number.file) >= unit_files_.size()) {
    complain("Type file number %d out of range\n", number.file);
    return nullptr;
  }
  if (number.index < 0) {
    complain("Type index number %d out of range\n", number.index);
    return nullptr;
  }
  debug_type_slot*& slot = (*unit_files_[number.file])[number.index];
  if (!slot)
    slot = &context_.make_slot();
  return slot;
}

debug_type stab_type_tables::find_type(stab_type_number number) {
  if (number.file == 0 && number.index < 0)
    return builtin_type(number.index);
  const debug_type_slot* slot = find_slot(number);
  if (!slot)
    return nullptr;
  return slot->type ? slot->type : context_.make_indirect_type(*slot);
}

debug_type stab_type_tables::builtin_type(int32_t index) {
  static_assert(std::size(builtin_types) == builtin_count);
  if (index < -builtin_count) {
    complain("Unrecognized XCOFF type %d\n", index);
    return nullptr;
  }
  const builtin_description& builtin = builtin_types[-index - 1];
  debug_type& type = builtins_[-index - 1];
  if (!type && builtin.scalar)
    type = context_.name_type(builtin.name, make_scalar_type(context_, *builtin.scalar));
  return type;
}

debug_type stab_type_tables::find_tagged_type(std::string_view name, debug_type_kind kind) {
  if (debug_type defined = context_.find_tagged_type(name))
    return defined;
  if (const auto found = undefined_tags_.find(name); found != undefined_tags_.end()) {
    if (found->second->kind == DEBUG_KIND_ILLEGAL)
      found->second->kind = kind;
    return found->second->reference;
  }
  name = context_.keep(std::string(name));
  debug_type_slot& slot = context_.make_slot();
  debug_type reference = context_.make_indirect_type(slot, name);
  undefined_tags_[name] =
      &mentioned_tags_.emplace_back(undefined_tag{name, kind, &slot, reference});
  return reference;
}

void stab_type_tables::resolve_tag(std::string_view name, debug_type type) {
  if (const auto entry = undefined_tags_.extract(name))
    entry.mapped()->slot->type = type;
}

bool stab_type_tables::define_remaining_tags() {
  for (const undefined_tag& tag : reversed(mentioned_tags_)) {
    if (tag.slot->type)
      continue;
    const debug_type_kind kind = tag.kind == DEBUG_KIND_ILLEGAL ? DEBUG_KIND_STRUCT : tag.kind;
    tag.slot->type = context_.make_undefined_tagged_type(tag.name, kind);
    if (!tag.slot->type)
      return false;
  }
  return true;
}

}  // namespace marlkit::debuginfo
