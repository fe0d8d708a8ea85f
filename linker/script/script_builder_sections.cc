// The builder's operations for output sections and overlays.

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>

#include "linker/script/script_builder.h"
#include "linker/script/script_symbols.h"
#include "support/reversed.h"

namespace marlkit::vk {

output_section_statement& script_builder::lookup_output_section(std::string_view name,
                                                                section_constraint constraint) {
  return script_.lookup_output_section(name, constraint, current_list());
}

output_section_statement& script_builder::enter_output_section_statement(
    std::string_view name, const section_header& header) {
  output_section_statement& statement = lookup_output_section(name, header.constraint);
  current_section_ = &statement;
  if (!statement.address)
    statement.address = header.address;
  statement.type = header.type;
  statement.flags = header.type == section_type::noload ? NEVER_LOAD : 0;
  statement.subsection_alignment = alignment_power(header.subalignment, "subsection alignment");
  statement.section_alignment = alignment_power(header.alignment, "section alignment");
  statement.load_base = header.load_base;
  push_stat_ptr(statement.children);
  return statement;
}

void script_builder::leave_output_section_statement(const section_trailer& trailer) {
  output_section_statement& statement = *current_section_;
  const section_regions regions = get_regions(trailer, statement.load_base, statement.address);
  statement.region = regions.run;
  statement.lma_region = regions.load;

  // Sections that run in one region go on being loaded into one region.
  const bool has_previous = statement.place_in_list != script_.output_sections.begin();
  if (!statement.lma_region && !statement.load_base && has_previous) {
    const output_section_statement& previous = *std::prev(statement.place_in_list);
    if (previous.region == statement.region)
      statement.lma_region = previous.lma_region;
  }

  statement.fill = trailer.fill;
  statement.phdrs = phdr_references(trailer.phdrs);
  pop_stat_ptr();
}

void script_builder::enter_overlay(exp_node* address, exp_node* subalignment) {
  if (overlay_)
    messages_.info_assert();
  overlay_ = open_overlay{address, subalignment};
}

void script_builder::enter_overlay_section(std::string_view name) {
  open_overlay& overlay = *overlay_;
  output_section_statement& member =
      enter_output_section_statement(name, {.address = overlay.address,
                                            .type = section_type::overlay,
                                            .subalignment = overlay.subalignment});

  // The overlay's own address may depend on ".", which the first member moves.
  exp_node* size = expressions_.nameop(name_op::size_of, name);
  if (overlay.members.empty()) {
    overlay.address = expressions_.nameop(name_op::addr, name);
    overlay.largest_size = size;
  } else {
    overlay.largest_size = expressions_.binop(binary_op::max, overlay.largest_size, size);
  }
  overlay.members.push_back(&member);
}

void script_builder::leave_overlay_section(fill_pattern fill, std::vector<std::string_view> phdrs) {
  const std::string_view name = current_section_->name;
  leave_output_section_statement({.phdrs = std::move(phdrs), .fill = fill});

  std::string suffix;
  std::ranges::copy_if(name, std::back_inserter(suffix), is_identifier_character);
  exp_node* start = expressions_.nameop(name_op::loadaddr, name);
  exp_node* stop =
      expressions_.binop(binary_op::add, start, expressions_.nameop(name_op::size_of, name));
  add_assignment(expressions_.provide("__load_start_" + suffix, start));
  add_assignment(expressions_.provide("__load_stop_" + suffix, stop));
}

void script_builder::leave_overlay(exp_node* load_base, overlay_references references,
                                   const section_trailer& trailer) {
  const section_regions regions = get_regions(trailer, load_base, nullptr);
  const open_overlay overlay = std::move(*overlay_);
  overlay_.reset();
  if (overlay.members.empty())
    return;

  std::vector<std::string_view> names;
  for (output_section_statement* member : overlay.members) {
    if (member->fill.empty())
      member->fill = trailer.fill;
    if (member->phdrs.empty())
      member->phdrs = phdr_references(trailer.phdrs);
    member->region = regions.run;
    member->lma_region = regions.load;
    names.push_back(member->name);
  }

  // The first member is placed like any section; the others are loaded behind it.
  overlay.members.front()->load_base = load_base;
  overlay.members.front()->type = section_type::normal;
  overlay.members.back()->update_dot = expressions_.assop(
      location_counter, expressions_.binop(binary_op::add, overlay.address, overlay.largest_size));
  if (references == overlay_references::prohibited)
    add_nocrossref(names);
}

std::vector<phdr_reference> script_builder::phdr_references(
    const std::vector<std::string_view>& names) {
  std::vector<phdr_reference> references;
  for (const std::string_view name : reversed(names))
    references.push_back({copy(name)});
  return references;
}

// The smallest power of two that is not below the expression's value.
std::optional<unsigned> script_builder::alignment_power(exp_node* alignment,
                                                        std::string_view description) {
  const int bytes = evaluator_.get_value_int(alignment, -1, description);
  if (bytes < 0)
    return std::nullopt;
  return std::countr_zero(std::bit_ceil(static_cast<unsigned>(bytes)));
}

script_builder::section_regions script_builder::get_regions(const section_trailer& trailer,
                                                            const exp_node* load_base,
                                                            const exp_node* address) {
  memory_region* load =
      trailer.load_region ? &script_.regions.lookup(*trailer.load_region) : nullptr;
  const bool runs_where_loaded = load && !address && trailer.region == default_region_name;
  memory_region* run = runs_where_loaded ? load : &script_.regions.lookup(trailer.region);
  if (load && load_base)
    messages_.einfo("%X%P:%S: section has both a load address and a load region\n");
  return {run, load};
}

}  // namespace marlkit::vk
