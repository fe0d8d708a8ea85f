#include "objfile/lines/dwarf1_lookup.h"

#include "objfile/lines/unlinked_contents.h"

namespace marlkit {
namespace {

enum dwarf1_tag : uint16_t {
  TAG_padding = 0x00,
  TAG_entry_point = 0x03,
  TAG_global_subroutine = 0x06,
  TAG_compile_unit = 0x11,
  TAG_subroutine = 0x14,
  TAG_inlined_subroutine = 0x1d,
};

// The low four bits of an attribute's code are its form.
enum dwarf1_attribute : uint16_t {
  AT_sibling = 0x0012,
  AT_name = 0x0038,
  AT_stmt_list = 0x0106,
  AT_low_pc = 0x0111,
  AT_high_pc = 0x0121,
};

enum dwarf1_form : uint16_t {
  FORM_ADDR = 1,
  FORM_REF,
  FORM_BLOCK2,
  FORM_BLOCK4,
  FORM_DATA2,
  FORM_DATA4,
  FORM_DATA8,
  FORM_STRING,
};

constexpr uint16_t form_mask = 0xf;
constexpr uint32_t shortest_tagged_die = 6;
constexpr uint32_t line_header_size = 8;
constexpr uint32_t line_entry_size = 10;

struct parsed_die {
  size_t end = 0;
  uint16_t tag = TAG_padding;
  uint32_t sibling = 0;  // 0 for none
  arange range;
  std::optional<uint32_t> line_offset;
  std::string_view name;

  bool is_function() const {
    return tag == TAG_global_subroutine || tag == TAG_subroutine || tag == TAG_inlined_subroutine ||
           tag == TAG_entry_point;
  }
};

void skip_value(byte_reader& in, uint16_t form) {
  switch (form) {
    case FORM_DATA2: in.u16(); break;
    case FORM_ADDR:
    case FORM_REF:
    case FORM_DATA4: in.u32(); break;
    case FORM_DATA8: in.u64(); break;
    case FORM_BLOCK2: in.skip(in.u16()); break;
    case FORM_BLOCK4: in.skip(in.u32()); break;
    case FORM_STRING: in.c_string(); break;
  }
}

std::optional<parsed_die> parse_die(byte_reader in, size_t start) {
  in.seek(start);
  const uint32_t length = in.u32();
  if (length == 0 || !range_within(start, length, in.size()))
    return std::nullopt;
  parsed_die die = {.end = start + length};
  if (length < shortest_tagged_die)
    return die;
  die.tag = in.u16();
  while (in.offset() < die.end) {
    switch (const uint16_t attribute = in.u16()) {
      case AT_sibling: die.sibling = in.u32(); break;
      case AT_stmt_list: die.line_offset = in.u32(); break;
      case AT_low_pc: die.range.low = in.u32(); break;
      case AT_high_pc: die.range.high = in.u32(); break;
      case AT_name: die.name = in.c_string(); break;
      default: skip_value(in, attribute & form_mask);
    }
  }
  // A walk along siblings that lead backwards would never end.
  const bool leads_on = die.sibling == 0 || die.sibling > start;
  return in.ok() && leads_on ? std::optional(die) : std::nullopt;
}

}  // namespace

dwarf1_stash::dwarf1_stash(object_file& file, symbol_span symbols) : file_(file) {
  if (!oxl_get_section_by_name(file, ".debug"))
    return;
  symbols_.assign(symbols.begin(), symbols.end());
  debug_ = read_section(".debug").value_or(byte_vector());
}

std::optional<byte_vector> dwarf1_stash::read_section(std::string_view name) {
  section_record* section = oxl_get_section_by_name(file_, name);
  if (!section)
    return std::nullopt;
  std::optional<byte_vector> contents = read_unlinked_contents(file_, *section, symbols_);
  if (contents)
    contents->resize(section->extent());
  return contents;
}

std::optional<source_line> dwarf1_stash::find_nearest_line(const section_record& section,
                                                           uint64_t offset) {
  const uint64_t address = section.vma + offset;
  dwarf1_unit* unit = find_unit(address);
  if (!unit || !unit->line_offset)
    return std::nullopt;
  if (unit->state == unit_state::unread)
    unit->state =
        read_lines(*unit) && read_functions(*unit) ? unit_state::sound : unit_state::damaged;
  if (unit->state == unit_state::damaged)
    return std::nullopt;

  // The first line that fits counts, but the last function.
  const std::span<const range_index::entry> lines = unit->line_index.find(address);
  const std::span<const range_index::entry> functions = unit->function_index.find(address);
  if (lines.empty() && functions.empty())
    return std::nullopt;
  source_line place;
  if (!lines.empty())
    place = {.file_name = unit->name, .line = unit->lines[lines.back().owner]};
  if (!functions.empty())
    place.function_name = unit->functions[functions.front().owner];
  return place;
}

dwarf1_stash::dwarf1_unit* dwarf1_stash::find_unit(uint64_t address) {
  if (const std::span<const range_index::entry> known = unit_index_.find(address); !known.empty())
    return &units_[known.front().owner];
  while (next_entry_ < debug_.size()) {
    const std::optional<parsed_die> die = parse_die(entries(), next_entry_);
    if (!die)
      break;
    next_entry_ = die->sibling != 0 ? die->sibling : die->end;
    if (die->tag != TAG_compile_unit)
      continue;
    unit_index_.add(die->range, units_.size());
    units_.push_back({.name = die->name, .line_offset = die->line_offset});
    if (die->sibling != 0 && die->sibling != die->end)
      units_.back().first_child = die->end;
    if (die->range.contains(address))
      return &units_.back();
  }
  return nullptr;
}

// Each entry holds up to the address of the next, so the last only closes the table.
bool dwarf1_stash::read_lines(dwarf1_unit& unit) {
  if (!line_tables_)
    line_tables_ = read_section(".line");
  if (!line_tables_)
    return false;
  if (*unit.line_offset >= line_tables_->size())
    return true;
  byte_reader in(*line_tables_, file_.data_order());
  in.seek(*unit.line_offset);
  const uint32_t length = in.u32();
  const uint64_t base = in.u32();
  byte_reader table = in.sub_reader(uint64_t{length} - line_header_size);
  if (!in.ok())
    return false;

  uint64_t previous_address = 0;
  while (table.remaining() >= line_entry_size) {
    const unsigned line = table.u32();
    table.u16();  // The position within the line.
    const uint64_t address = base + table.u32();
    if (!unit.lines.empty())
      unit.line_index.add({previous_address, address}, unit.lines.size() - 1);
    unit.lines.push_back(line);
    previous_address = address;
  }
  return true;
}

bool dwarf1_stash::read_functions(dwarf1_unit& unit) const {
  for (size_t at = unit.first_child.value_or(0); at != 0 && at < debug_.size();) {
    const std::optional<parsed_die> die = parse_die(entries(), at);
    if (!die)
      return false;
    if (die->is_function()) {
      unit.function_index.add(die->range, unit.functions.size());
      unit.functions.push_back(die->name);
    }
    at = die->sibling;
  }
  return true;
}

}  // namespace marlkit
