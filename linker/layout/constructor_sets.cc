#include "linker/layout/constructor_sets.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "support/ascii.h"

namespace marlkit::vk {

namespace {

constexpr int no_priority = -1;
constexpr size_t set_column_width = 20;

bool differ_in_format(const section_record& a, const section_record& b) {
  return a.owner && b.owner && a.owner->target->name != b.owner->target->name;
}

}  // namespace

int ctor_prio(std::string_view name) {
  constexpr std::string_view prefix = "GLOBAL_";
  name.remove_prefix(std::min(name.find_first_not_of('_'), name.size()));
  if (!name.starts_with(prefix))
    return no_priority;

  // A separator, I or D, the separator again, and the number.
  name.remove_prefix(prefix.size());
  if (name.size() < 4 || name[0] != name[2] || !contains("ID", name[1]) || !is_digit(name[3]))
    return no_priority;
  return static_cast<int>(parse_signed(name.substr(3), 10).value);
}

void constructor_sets::add_set_entry(link_hash_entry& symbol, reloc_code code,
                                     std::optional<std::string_view> name, section_record& section,
                                     uint64_t value) {
  const auto found = std::ranges::find(sets_, &symbol, &ctor_set::symbol);
  ctor_set& set = found != sets_.end() ? *found : sets_.emplace_front(ctor_set{&symbol, code});
  if (set.code != code)
    link_.messages.einfo("%P%X: Different relocs used in set %s\n", symbol.name);
  else if (!set.elements.empty() && differ_in_format(section, *set.elements.front().section))
    link_.messages.einfo("%P%X: Different object file formats composing set %s\n", symbol.name);
  else
    set.elements.push_back({std::optional<std::string>(name), &section, value});
}

void constructor_sets::build_sets() {
  if (std::exchange(built_, true))
    return;

  link_.builder.push_stat_ptr(link_.script.constructor_list);
  for (ctor_set& set : sets_) {
    if (link_.script.constructors_sorted) {
      std::ranges::stable_sort(set.elements, std::greater(), [](const set_element& element) {
        return element.name ? ctor_prio(*element.name) : no_priority;
      });
    }
    if (!set.symbol->is_defined())
      build_set(set);
  }
  link_.builder.pop_stat_ptr();
}

void constructor_sets::build_set(const ctor_set& set) {
  const reloc_kind* relocation = element_relocation(set);
  if (!relocation)
    return;

  script_builder& builder = link_.builder;
  exp_builder& exp = link_.expressions;
  const data_kind kind = element_data_kind(set, *relocation);
  builder.add_assignment(
      exp.assop(location_counter, exp.unop(unary_op::align, exp.intop(size_of(kind)))));
  builder.add_assignment(exp.assop(set.symbol->name, exp.dot()));
  builder.add_data(kind, exp.intop(set.elements.size()));

  for (const set_element& element : set.elements) {
    if (link_.messages.map_file)
      print_element(set, element);
    if (!element.section->is_absolute())
      element.section->flags |= KEEP;
    if (link_.info().relocatable)
      builder.add_reloc(set.code, *relocation, element.section, element.name,
                        exp.intop(element.value));
    else
      builder.add_data(kind, exp.relop(*element.section, element.value));
  }
  builder.add_data(kind, exp.intop(0));
}

// A final link needs only the relocation's size, which the inputs' format can tell as well.
const reloc_kind* constructor_sets::element_relocation(const ctor_set& set) const {
  const object_file* asked = &link_.output();
  const reloc_kind* relocation = oxl_reloc_type_lookup(*asked, set.code);
  const object_file* first_input = set.elements.front().section->owner;
  if (!relocation && !link_.info().relocatable && first_input) {
    asked = first_input;
    relocation = oxl_reloc_type_lookup(*asked, set.code);
  }
  if (!relocation) {
    link_.messages.einfo("%P%X: %s does not support reloc %s for set %s\n", asked->target->name,
                         oxl_get_reloc_code_name(set.code).value_or(""), set.symbol->name);
  }
  return relocation;
}

data_kind constructor_sets::element_data_kind(const ctor_set& set,
                                              const reloc_kind& relocation) const {
  const size_t size = oxl_get_reloc_size(relocation);
  const bool is_signed = relocation.complain_on_overflow == overflow_rule::signed_field;
  for (const data_kind kind : {data_kind::byte, data_kind::short_word, data_kind::long_word,
                               is_signed ? data_kind::squad : data_kind::quad}) {
    if (size_of(kind) == size)
      return kind;
  }
  link_.messages.einfo("%P%X: Unsupported size %d for set %s\n", size, set.symbol->name);
  return data_kind::long_word;
}

void constructor_sets::print_element(const ctor_set& set, const set_element& element) {
  diagnostics& messages = link_.messages;
  if (!std::exchange(map_header_printed_, true))
    messages.minfo("\nSet                 Symbol\n\n");
  messages.print_column(set.symbol->name, set_column_width);
  if (element.name)
    messages.minfo("%T\n", *element.name);
  else
    messages.minfo("%G\n", element.section->owner, element.section, element.value);
}

}  // namespace marlkit::vk
