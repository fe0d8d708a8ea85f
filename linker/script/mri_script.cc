#include "linker/script/mri_script.h"

#include <utility>

namespace marlkit::vk {
namespace {

constexpr std::pair<std::string_view, std::string_view> format_targets[] = {
    {"S", "srec"}, {"IEEE", "ieee"}, {"COFF", "coff-m68k"}};

}  // namespace

mri_script::mentioned& mri_script::section_list::mention(std::string_view name) {
  auto [place, is_new] = places_.try_emplace(std::string(name));
  if (!is_new)
    records_.erase(place->second);
  place->second = records_.insert(records_.end(), {.name = std::string(name)});
  return records_.back();
}

exp_node* mri_script::section_list::value_of(std::string_view name) const {
  auto place = places_.find(name);
  return place == places_.end() ? nullptr : place->second->value;
}

void mri_script::alias(std::string_view output_name, std::string_view input_name) {
  alias_.mention(input_name).output_name = output_name;
}

void mri_script::load(std::string_view file_name) {
  base_ = nullptr;
  builder_.add_input_file(file_name, input_file_kind::plain_file);
}

void mri_script::format(std::string_view name) {
  for (auto [word, target] : format_targets) {
    if (word == name) {
      builder_.add_output_format(target, std::nullopt, std::nullopt, setting_source::script);
      return;
    }
  }
  messages_.fatal("%P%F: unknown format type %s\n", name);
}

void mri_script::draw_tree() {
  if (std::exchange(done_tree_, true))
    return;
  complete_order();
  for (const mentioned& section : order_.records())
    draw_section(section.name);
}

// Sections that have an address follow the ordered ones. When there are none of either kind, the
// sections to be loaded make up the output.
void mri_script::complete_order() {
  bool nothing_placed = order_.records().empty() && address_.records().empty();
  for (const mentioned& section : (nothing_placed ? only_load_ : address_).records()) {
    if (!order_.contains(section.name))
      order_.mention(section.name);
  }
}

void mri_script::draw_section(std::string_view name) {
  exp_node* address = base_ ? std::exchange(base_, nullptr) : address_.value_of(name);
  bool loaded = only_load_.records().empty() || only_load_.contains(name);
  builder_.enter_output_section_statement(
      name, {.address = address ? address : expressions_.dot(),
             .type = loaded ? section_type::normal : section_type::noload,
             .alignment = alignment_.value_of(name),
             .subalignment = subalignment_.value_of(name)});
  take_input_sections(name);
  for (const mentioned& alias : alias_.records()) {
    if (alias.output_name == name)
      take_input_sections(alias.name);
  }
  builder_.leave_output_section_statement({});
}

void mri_script::take_input_sections(std::string_view name) {
  builder_.add_wild(std::nullopt, {{.name = name_pattern(name)}}, keep_mode::collectable);
}

}  // namespace marlkit::vk
