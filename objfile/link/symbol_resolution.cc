#include "objfile/link/symbol_resolution.h"

#include <algorithm>

#include "objfile/core/error.h"

namespace marlkit {
namespace {

enum link_row {
  LINK_ROW_UNDEFINED,
  LINK_ROW_UNDEFINED_WEAK,
  LINK_ROW_DEFINED,
  LINK_ROW_DEFINED_WEAK,
  LINK_ROW_COMMON,
  LINK_ROW_INDIRECT,
  LINK_ROW_WARNING,
  LINK_ROW_SET,
  link_row_count
};

// The CYCLE actions go on with the entry that an indirect or warning entry stands for.
enum class link_act {
  NONE,
  UNDEF,
  UNDEF_WEAK,
  DEFINE,
  DEFINE_WEAK,
  COMMON,
  REF,
  COMMON_REF,     // a common gives way to a definition
  DEFINE_COMMON,  // a definition replaces a common
  BIGGER_COMMON,  // two commons
  MULTI_DEF,
  MULTI_INDIRECT,  // fine when both name the same target
  INDIRECT,
  COMMON_INDIRECT,  // an indirect symbol replaces a common
  SET,
  MAKE_WARNING,
  WARN,
  WARN_IF_REFERENCED,
  CYCLE,
  REF_CYCLE,
  WARN_CYCLE,
};
using enum link_act;

// By the class of the new symbol and the state of its entry.
// clang-format off
constexpr link_act link_action[link_row_count][link_hash_warning + 1] = {
//               new           undefined    undef. weak  defined             defined weak        common           indirect            warning
/* undefined */ {UNDEF,        NONE,        UNDEF,       REF,                REF,                NONE,            REF_CYCLE,          WARN_CYCLE},
/* und. weak */ {UNDEF_WEAK,   NONE,        NONE,        REF,                REF,                NONE,            REF_CYCLE,          WARN_CYCLE},
/* defined   */ {DEFINE,       DEFINE,      DEFINE,      MULTI_DEF,          DEFINE,             DEFINE_COMMON,   MULTI_DEF,          CYCLE},
/* def. weak */ {DEFINE_WEAK,  DEFINE_WEAK, DEFINE_WEAK, NONE,               NONE,               NONE,            NONE,               CYCLE},
/* common    */ {COMMON,       COMMON,      COMMON,      COMMON_REF,         COMMON,             BIGGER_COMMON,   REF_CYCLE,          WARN_CYCLE},
/* indirect  */ {INDIRECT,     INDIRECT,    INDIRECT,    MULTI_DEF,          INDIRECT,           COMMON_INDIRECT, MULTI_INDIRECT,     CYCLE},
/* warning   */ {MAKE_WARNING, WARN,        WARN,        WARN_IF_REFERENCED, WARN_IF_REFERENCED, WARN,            WARN_IF_REFERENCED, NONE},
/* set       */ {SET,          SET,         SET,         SET,                SET,                SET,             CYCLE,              CYCLE},
};
// clang-format on

link_row row_of(const incoming_symbol& symbol) {
  const bool weak = symbol.flags & SYMBOL_WEAK;
  if (symbol.section->is_indirect() || (symbol.flags & SYMBOL_INDIRECT))
    return LINK_ROW_INDIRECT;
  if (symbol.flags & SYMBOL_WARNING)
    return LINK_ROW_WARNING;
  if (symbol.flags & SYMBOL_CONSTRUCTOR)
    return LINK_ROW_SET;
  if (symbol.section->is_undefined())
    return weak ? LINK_ROW_UNDEFINED_WEAK : LINK_ROW_UNDEFINED;
  if (weak)
    return LINK_ROW_DEFINED_WEAK;
  return symbol.section->is_common() ? LINK_ROW_COMMON : LINK_ROW_DEFINED;
}

// 'I' for a constructor named like "_GLOBAL_.I.x", 'D' for a destructor, else 0. Any character
// may stand for the two dots, and there may be more underscores in front.
char static_initialiser_kind(std::string_view name) {
  constexpr std::string_view mark = "GLOBAL_";
  const size_t start = name.find_first_not_of('_');
  if (start == 0 || start == std::string_view::npos || !name.substr(start).starts_with(mark))
    return 0;
  const std::string_view tail = name.substr(start + mark.size());
  const bool matches = tail.size() >= 3 && tail[0] == tail[2] && (tail[1] == 'I' || tail[1] == 'D');
  return matches ? tail[1] : 0;
}

bool leads_to(const link_hash_entry* from, const link_hash_entry& to) {
  while (from != &to && (from->state == link_hash_indirect || from->state == link_hash_warning))
    from = from->link_target;
  return from == &to;
}

// One symbol's way through the table of actions.
class resolver {
 public:
  resolver(link_info_record& info, const incoming_symbol& symbol)
      : info_(info), table_(*info.link_hash), callbacks_(*info.callbacks), symbol_(symbol) {}

  link_hash_entry* add(link_hash_entry* known_entry);

 private:
  bool resolve(link_hash_entry* entry, link_row row);
  bool perform(link_act action, link_hash_entry& entry);
  bool define(link_hash_entry& entry, link_hash_type state);
  bool make_common(link_hash_entry& entry);
  bool make_indirect(link_hash_entry& entry);
  void make_undefined(link_hash_entry& entry, link_hash_type state);
  bool report_multiple_definition(const link_hash_entry& entry);
  bool report_common(const link_hash_entry& entry, link_hash_type new_state);
  bool warn_now(const link_hash_entry& entry);
  bool give_pending_warning(link_hash_entry& entry);

  link_site site() const { return {symbol_.file, symbol_.section, symbol_.value}; }

  link_info_record& info_;
  link_hash_table& table_;
  link_callback_table& callbacks_;
  const incoming_symbol& symbol_;
  link_hash_entry* named_ = nullptr;  // the entry that stands in the table
};

link_hash_entry* resolver::add(link_hash_entry* known_entry) {
  const link_row row = row_of(symbol_);
  if (known_entry)
    named_ = known_entry;
  else if (row == LINK_ROW_UNDEFINED || row == LINK_ROW_UNDEFINED_WEAK)
    named_ = &oxl_wrapped_link_hash_lookup_or_create(*symbol_.file, info_, symbol_.name);
  else
    named_ = &table_.lookup_or_create(symbol_.name);

  const bool traced =
      info_.notice_all || (!info_.notice_hash.empty() && info_.notice_hash.contains(symbol_.name));
  if (traced && !callbacks_.notice(named_->name, site()))
    return nullptr;
  return resolve(named_, row) ? named_ : nullptr;
}

bool resolver::resolve(link_hash_entry* entry, link_row row) {
  for (;; entry = entry->link_target) {
    const link_act action = link_action[row][entry->state];
    if (!perform(action, *entry))
      return false;
    if (action != CYCLE && action != REF_CYCLE && action != WARN_CYCLE)
      return true;
  }
}

bool resolver::perform(link_act action, link_hash_entry& entry) {
  switch (action) {
    case NONE:
    case CYCLE: break;
    case REF:
    case REF_CYCLE: entry.referenced = true; break;
    case UNDEF: make_undefined(entry, link_hash_undefined); break;
    case UNDEF_WEAK: make_undefined(entry, link_hash_undefined_weak); break;

    case DEFINE: return define(entry, link_hash_defined);
    case DEFINE_WEAK: return define(entry, link_hash_defined_weak);
    case MULTI_DEF: return report_multiple_definition(entry);

    case COMMON: return make_common(entry);
    case COMMON_REF: return report_common(entry, link_hash_common);
    case DEFINE_COMMON:
      return report_common(entry, link_hash_defined) && define(entry, link_hash_defined);
    case BIGGER_COMMON:
      return report_common(entry, link_hash_common) &&
             (symbol_.value <= entry.common_size || make_common(entry));

    case INDIRECT: return make_indirect(entry);
    case COMMON_INDIRECT: return report_common(entry, link_hash_indirect) && make_indirect(entry);
    case MULTI_INDIRECT:
      return entry.link_target->name == symbol_.string || report_multiple_definition(entry);

    case SET: return callbacks_.add_to_set(entry, OXL_RELOC_CTOR, site());

    case WARN: return warn_now(entry);
    case WARN_IF_REFERENCED: return perform(entry.referenced ? WARN : MAKE_WARNING, entry);
    case MAKE_WARNING: named_ = &table_.attach_warning(entry, symbol_.string); break;
    case WARN_CYCLE: return give_pending_warning(entry);
  }
  return true;
}

// A weak reference never pulls an archive member in, so it stays off the undefined list.
void resolver::make_undefined(link_hash_entry& entry, link_hash_type state) {
  entry.state = state;
  entry.undef_file = symbol_.file;
  if (state == link_hash_undefined)
    table_.add_undef(entry);
}

bool resolver::define(link_hash_entry& entry, link_hash_type state) {
  entry.define(*symbol_.section, symbol_.value);
  entry.state = state;
  const char kind = symbol_.collect ? static_initialiser_kind(symbol_.name) : 0;
  return kind == 0 || callbacks_.constructor_callback(kind == 'I', entry.name, site());
}

bool resolver::make_common(link_hash_entry& entry) {
  if (entry.state == link_hash_new)
    table_.add_undef(entry);
  return make_entry_common(entry, *symbol_.file, *symbol_.section, symbol_.value);
}

bool resolver::make_indirect(link_hash_entry& entry) {
  link_hash_entry& target =
      oxl_wrapped_link_hash_lookup_or_create(*symbol_.file, info_, symbol_.string);
  if (leads_to(&target, entry)) {
    oxl_report("%B: indirect symbol `%s' to `%s' is a loop", *symbol_.file, symbol_.name,
               symbol_.string);
    return oxl_fail(library_error::invalid_operation);
  }
  if (target.state == link_hash_new)
    make_undefined(target, link_hash_undefined);

  // Whatever made the name known before now counts as a reference to the target.
  const bool was_known = entry.state != link_hash_new;
  entry.state = link_hash_indirect;
  entry.link_target = &target;
  return !was_known || resolve(&entry, LINK_ROW_UNDEFINED);
}

bool resolver::report_multiple_definition(const link_hash_entry& entry) {
  const link_site first = entry.state == link_hash_defined
                              ? link_site{entry.file(), entry.def_section, entry.def_value}
                              : link_site{.section = &indirect_section()};
  const bool same_constant = first.section->is_absolute() && symbol_.section->is_absolute() &&
                             first.offset == symbol_.value;
  return info_.allow_multiple_definition || same_constant ||
         callbacks_.multiple_definition(entry.name, first, site());
}

bool resolver::report_common(const link_hash_entry& entry, link_hash_type new_state) {
  const uint64_t old_size = entry.state == link_hash_common ? entry.common_size : 0;
  const uint64_t new_size = new_state == link_hash_common ? symbol_.value : 0;
  return callbacks_.multiple_common(entry.name, {entry.file(), entry.state, old_size},
                                    {symbol_.file, new_state, new_size});
}

bool resolver::warn_now(const link_hash_entry& entry) {
  return callbacks_.warning_callback(symbol_.string, entry.name, {.file = entry.file()});
}

bool resolver::give_pending_warning(link_hash_entry& entry) {
  const std::string_view text = table_.take_warning_text(entry);
  return !text.data() || callbacks_.warning_callback(text, entry.name, {.file = symbol_.file});
}

}  // namespace

link_hash_entry* _oxl_generic_link_add_one_symbol(link_info_record& info,
                                                  const incoming_symbol& symbol,
                                                  link_hash_entry* known_entry) {
  return resolver(info, symbol).add(known_entry);
}

bool make_entry_common(link_hash_entry& entry, object_file& file, section_record& section,
                       uint64_t size) {
  section_record* home = &section;
  if (section.owner != &file) {
    home = oxl_make_section_old_way(file, section.is_pseudo() ? "COMMON" : section.name);
    if (!home)
      return false;
    home->flags = ALLOC;
  }
  // Without a stated alignment, assume that of the largest datum that fits.
  constexpr unsigned largest_guessed_power = 4;
  entry.state = link_hash_common;
  entry.common_size = size;
  entry.common_alignment_power = std::min(oxl_log2(size), largest_guessed_power);
  entry.common_section = home;
  return true;
}

void oxl_generic_define_common_symbol(link_hash_entry& entry) {
  const unsigned power = entry.common_alignment_power;
  section_record* const section = entry.common_section;
  entry.define(*section, align_to_power(section->size, power));
  section->size = entry.def_value + entry.common_size;
  section->alignment_power = std::max(section->alignment_power, power);
  section->flags = (section->flags | ALLOC) & ~IS_COMMON;
}

}  // namespace marlkit
