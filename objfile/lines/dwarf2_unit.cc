#include "objfile/lines/dwarf2_unit.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"

namespace marlkit {
namespace {

constexpr unsigned widest_address = 8;
// Real chains of references to a function's name have two or three links.
constexpr size_t most_name_references = 100;

// Some compilers write "host.:/directory".
std::string_view without_host_name(std::string_view directory) {
  const size_t colon = directory.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !directory.substr(colon - 1).starts_with(".:/"))
    return directory;
  return directory.substr(colon + 1);
}

bool is_function_tag(uint64_t tag) {
  return tag == DW_TAG_subprogram || tag == DW_TAG_entry_point || tag == DW_TAG_inlined_subroutine;
}

}  // namespace

void arange_list::arange_add(arange added) {
  if (empty())
    *this = {};
  if (const auto below = by_high_.extract(added.low)) {
    ranges_[below.mapped()].high = added.high;
    by_high_[added.high] = below.mapped();
  } else if (const auto above = by_low_.extract(added.high)) {
    ranges_[above.mapped()].low = added.low;
    by_low_[added.low] = above.mapped();
  } else {
    by_low_[added.low] = ranges_.size();
    by_high_[added.high] = ranges_.size();
    ranges_.push_back(added);
  }
}

bool arange_list::contains(uint64_t address) const {
  return std::ranges::any_of(ranges_, [=](const arange& range) { return range.contains(address); });
}

bool comp_unit::parse(byte_reader in, size_t start, const initial_length& extent) {
  start_ = start;
  format_.offset_size = extent.offset_size;
  if (!read_header(in))
    return false;
  const uint64_t number = in.uleb128();
  if (number == 0) {
    dwarf_error("Dwarf Error: Bad abbrev number: %u.", number);
    return false;
  }
  const dwarf_abbrev* abbrev = find_abbrev(number);
  if (!abbrev)
    return false;
  read_unit_entry(in, *abbrev);
  children_ = byte_reader(in.data().first(extent.end), in.order());
  children_.seek(std::min(in.offset(), extent.end));
  return in.ok();
}

bool comp_unit::read_header(byte_reader& in) {
  format_.version = in.u16();
  const uint64_t abbrev_offset = in.uint(format_.offset_size);
  format_.address_size = in.u8();
  if (format_.version != 2 && format_.version != 3) {
    dwarf_error(
        "Dwarf Error: found dwarf version '%u', this reader only handles version 2 and 3 information.",
        format_.version);
  } else if (format_.address_size > widest_address) {
    dwarf_error(
        "Dwarf Error: found address size '%u', this reader can not handle sizes greater than '%u'.",
        format_.address_size, widest_address);
  } else if (format_.address_size != 2 && format_.address_size != 4 && format_.address_size != 8) {
    dwarf_error(
        "Dwarf Error: found address size '%u', this reader can only handle address sizes '2', '4' and '8'.",
        format_.address_size);
  } else {
    abbrevs_ = sections_.abbreviations(abbrev_offset);
  }
  return abbrevs_ != nullptr;
}

void comp_unit::read_unit_entry(byte_reader& in, const dwarf_abbrev& abbrev) {
  uint64_t high_pc = 0;
  for (const abbrev_attr& layout : abbrev.attributes) {
    const dwarf_attribute attribute = read_attribute(in, layout);
    switch (attribute.name) {
      case DW_AT_stmt_list: line_offset_ = attribute.number; break;
      case DW_AT_low_pc: base_address_ = attribute.number; break;
      case DW_AT_high_pc: high_pc = attribute.number; break;
      case DW_AT_ranges: read_rangelist(ranges_, attribute.number); break;
      case DW_AT_comp_dir: compilation_directory_ = without_host_name(attribute.text); break;
    }
  }
  if (high_pc != 0)
    ranges_.arange_add({base_address_, high_pc});
}

const dwarf_abbrev* comp_unit::find_abbrev(uint64_t number) const {
  const dwarf_abbrev* abbrev = abbrevs_->lookup_abbrev(number);
  if (!abbrev)
    dwarf_error("Dwarf Error: Could not find abbrev number %u.", number);
  return abbrev;
}

comp_unit::dwarf_attribute comp_unit::read_attribute(byte_reader& in,
                                                     const abbrev_attr& attribute) {
  dwarf_attribute value = {read_attribute_value(in, attribute.form, format_), attribute.name};
  if (!value.is_known_form)
    dwarf_error("Dwarf Error: Invalid or unhandled FORM value: %u.", value.form);
  else if (value.form == DW_FORM_strp)
    value.text = indirect_string(value.number);
  return value;
}

std::string_view comp_unit::indirect_string(uint64_t offset) {
  std::optional<byte_reader> in = sections_.strings(offset);
  return in ? in->c_string() : std::string_view();
}

void comp_unit::read_rangelist(arange_list& ranges, uint64_t offset) {
  std::optional<byte_reader> in = sections_.ranges(0);
  if (!in)
    return;
  in->seek(offset);
  const uint64_t base_marker = low_bits(8 * format_.address_size);
  uint64_t base = base_address_;
  while (true) {
    const arange pair = {.low = in->uint(format_.address_size),
                         .high = in->uint(format_.address_size)};
    sections_.count_table(2 * format_.address_size);
    if (!in->ok() || (pair.low == 0 && pair.high == 0))
      return;
    if (pair.low == base_marker && pair.high != base_marker)
      base = pair.high;
    else
      ranges.arange_add({base + pair.low, base + pair.high});
  }
}

bool comp_unit::decode() {
  return line_offset_ && decode_line_info() && scan_unit_for_symbols();
}

bool comp_unit::decode_line_info() {
  std::optional<byte_reader> in = sections_.lines(*line_offset_);
  if (!in)
    return false;
  const bool is_sound = lines_.decode_line_info(*in, format_.address_size, compilation_directory_);
  sections_.count_table(in->offset() - *line_offset_);
  return is_sound;
}

bool comp_unit::scan_unit_for_symbols() {
  byte_reader& in = children_;
  // For each level of nesting, the nearest function around its entries.
  std::vector<const funcinfo*> enclosing = {nullptr};
  while (!enclosing.empty() && !in.at_end()) {
    const uint64_t number = in.uleb128();
    if (number == 0) {
      enclosing.pop_back();
      continue;
    }
    const dwarf_abbrev* abbrev = find_abbrev(number);
    if (!abbrev)
      return false;

    const funcinfo* around_children = enclosing.back();
    if (is_function_tag(abbrev->tag)) {
      funcinfo& function = read_function(in, *abbrev);
      if (abbrev->tag == DW_TAG_inlined_subroutine)
        function.caller = enclosing.back();
      around_children = &function;
    } else if (abbrev->tag == DW_TAG_variable) {
      read_variable(in, *abbrev);
    } else {
      for (const abbrev_attr& layout : abbrev->attributes)
        read_attribute(in, layout);
    }
    if (abbrev->has_children)
      enclosing.push_back(around_children);
  }
  return in.ok();
}

void comp_unit::take_declaration_attribute(declaration& declared,
                                           const dwarf_attribute& attribute) {
  if (attribute.name == DW_AT_decl_file)
    declared.file = lines_.concat_filename(attribute.number);
  else if (attribute.name == DW_AT_decl_line)
    declared.line = static_cast<unsigned>(attribute.number);
  else if (attribute.name == DW_AT_name && declared.name.empty())
    declared.name = attribute.text;
}

funcinfo& comp_unit::read_function(byte_reader& in, const dwarf_abbrev& abbrev) {
  funcinfo& function = functions_.emplace_back();
  arange pc;
  arange_list ranges;
  std::unordered_set<uint64_t> visited;
  for (const abbrev_attr& layout : abbrev.attributes) {
    const dwarf_attribute attribute = read_attribute(in, layout);
    switch (attribute.name) {
      case DW_AT_call_file: function.call_file = lines_.concat_filename(attribute.number); break;
      case DW_AT_call_line: function.call_line = static_cast<unsigned>(attribute.number); break;
      case DW_AT_abstract_origin:
        function.name = find_abstract_instance_name(attribute, visited);
        break;
      case DW_AT_MIPS_linkage_name: function.name = attribute.text; break;
      case DW_AT_low_pc: pc.low = attribute.number; break;
      case DW_AT_high_pc: pc.high = attribute.number; break;
      case DW_AT_ranges: read_rangelist(ranges, attribute.number); break;
      default: take_declaration_attribute(function, attribute);
    }
  }
  if (pc.high != 0)
    ranges.arange_add(pc);
  if (!ranges.all().empty())
    function.first_range_length = ranges.all().front().length();
  for (const arange& range : ranges.all())
    function_index_.add(range, functions_.size() - 1);
  return function;
}

void comp_unit::read_variable(byte_reader& in, const dwarf_abbrev& abbrev) {
  varinfo variable;
  for (const abbrev_attr& layout : abbrev.attributes) {
    const dwarf_attribute attribute = read_attribute(in, layout);
    take_declaration_attribute(variable, attribute);
    byte_reader location(attribute.block.value_or(byte_span()), in.order());
    if (attribute.name == DW_AT_external && attribute.number != 0) {
      variable.on_stack = false;
    } else if (attribute.name == DW_AT_location && location.u8() == DW_OP_addr) {
      variable.on_stack = false;
      if (location.remaining() == format_.address_size)
        variable.address = location.uint(format_.address_size);
    }
  }
  if (!variable.on_stack && !variable.file.empty() && !variable.name.empty())
    variables_.push_back(variable);
}

std::string_view comp_unit::find_abstract_instance_name(const dwarf_attribute& reference,
                                                        std::unordered_set<uint64_t>& visited) {
  const bool within_section = reference.form == DW_FORM_ref_addr;
  const uint64_t offset =
      reference.number + (within_section ? sections_.info_section_start(start_) : start_);
  if ((within_section && reference.number == 0) || visited.size() == most_name_references ||
      !visited.insert(offset).second)
    return {};
  byte_reader in = sections_.info();
  in.seek(offset);
  const uint64_t number = in.uleb128();
  const dwarf_abbrev* abbrev = number == 0 ? nullptr : find_abbrev(number);
  if (!abbrev)
    return {};

  std::string_view name;
  for (const abbrev_attr& layout : abbrev->attributes) {
    const dwarf_attribute attribute = read_attribute(in, layout);
    if (attribute.name == DW_AT_specification)
      name = find_abstract_instance_name(attribute, visited);
    else if (attribute.name == DW_AT_MIPS_linkage_name ||
             (attribute.name == DW_AT_name && name.empty()))
      name = attribute.text;
  }
  return name;
}

funcinfo* comp_unit::find_function(uint64_t address, const symbol_record* symbol) {
  funcinfo* best = nullptr;
  for (const range_index::entry& hit : function_index_.find(address)) {
    funcinfo& function = functions_[hit.owner];
    if (symbol && !function.may_be_of(*symbol))
      continue;
    if (!best || hit.range.length() < best->first_range_length)
      best = &function;
  }
  return best;
}

}  // namespace marlkit
