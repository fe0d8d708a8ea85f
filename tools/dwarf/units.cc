#include "tools/dwarf/units.h"

#include <algorithm>
#include <unordered_map>

#include "objfile/lines/abbreviations.h"
#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf_fields.h"
#include "support/bytes.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/dwarf/attributes.h"
#include "tools/dwarf/names.h"
#include "tools/dwarf/report.h"

namespace marlkit::dwarf_dump {
namespace {

constexpr uint32_t first_reserved_length = 0xfffffff0;
constexpr int most_bogus_marker_warnings = 3;
// Tables may overlap, so to keep them all could take far more memory than their section.
constexpr size_t most_cached_abbrev_tables = 16;

enum class walk_purpose { print_info, print_types, record_only };

// Units are only recorded from a section whose lengths all make sense.
bool check_unit_lengths(const debug_section& section) {
  if (section.size() == 0) {
    error("No comp units in %s section ?", section.name);
    return false;
  }
  for (byte_reader in = section.reader(); !in.at_end();) {
    const initial_length extent = read_initial_length(in);
    if (extent.offset_size == 4 && extent.length >= first_reserved_length) {
      warn("Reserved length value (%lx) found in section %s\n", extent.length, section.name);
      return false;
    }
    if (static_cast<int64_t>(extent.length) <= 0) {
      warn("Corrupt unit length (%lx) found in section %s\n", extent.length, section.name);
      return false;
    }
    in.seek(extent.end);
  }
  return true;
}

class unit_walker {
 public:
  unit_walker(dump_context& context, debug_section& section, walk_purpose purpose)
      : context_(context), section_(section), purpose_(purpose) {}

  bool process_debug_info() {
    const bool recording = wants_records();
    if (recording && !check_unit_lengths(section_))
      return false;
    if (printing()) {
      section_.print_heading();
      strings_ = context_.load_debug_section(str_section);
    }
    abbrev_data_ = context_.load_debug_section(abbrev_section);
    if (abbrev_data_ == nullptr) {
      warn("Unable to locate %s section!\n", abbrev_section.name);
      return false;
    }
    if (!walk_units())
      return false;
    if (recording)
      context_.debug_information = std::move(records_);
    if (printing())
      put("\n");
    return true;
  }

 private:
  bool printing() const { return purpose_ != walk_purpose::record_only; }

  bool wants_records() const {
    if (purpose_ != walk_purpose::print_info)
      return purpose_ == walk_purpose::record_only;
    return context_.selected(do_debug_loc | do_debug_ranges) &&
           context_.debug_information.empty() && !context_.debug_information_unreadable;
  }

  bool walk_units() {
    for (size_t next = 0; next < section_.size();) {
      byte_reader in = section_.reader(next);
      const initial_length extent = read_header(in);
      if (!extent.fits) {
        warn(
            "Debug info is corrupted, length of CU at %lx extends beyond end of section (length = %lx)\n",
            unit_.offset, extent.length);
        break;
      }
      next = extent.end;
      if (unit_.version != 2 && unit_.version != 3) {
        warn("CU at offset %lx contains corrupt or unsupported version number: %d.\n", unit_.offset,
             unit_.version);
      } else if (!walk_entries(in, extent.end)) {
        return false;
      }
    }
    return true;
  }

  initial_length read_header(byte_reader& in) {
    unit_.offset = in.offset();
    const initial_length extent = read_initial_length(in);
    unit_.offset_size = extent.offset_size;
    unit_.version = in.u16();
    unit_.abbrev_offset = in.uint(extent.offset_size);
    unit_.address_size = in.u8();
    debug_unit_info& record = records_.emplace_back();
    record.offset = unit_.offset;
    record.pointer_size = unit_.address_size;
    if (printing())
      display_header(extent);
    if (purpose_ == walk_purpose::print_types)
      read_and_display_type_header(in);
    return extent;
  }

  void display_header(const initial_length& extent) const {
    print(tr("  Compilation Unit @ offset 0x%lx:\n"), unit_.offset);
    print(tr("   Length:        0x%lx (%s)\n"), extent.length,
          extent.offset_size == 8 ? "64-bit" : "32-bit");
    print(tr("   Version:       %d\n"), unit_.version);
    print(tr("   Abbrev Offset: %ld\n"), static_cast<int64_t>(unit_.abbrev_offset));
    print(tr("   Pointer Size:  %d\n"), unit_.address_size);
  }

  void read_and_display_type_header(byte_reader& in) const {
    print(tr("   Signature:     %s\n"), signature_text(in.u64(), section_.order));
    print(tr("   Type Offset:   0x%lx\n"), in.uint(unit_.offset_size));
  }

  const abbrev_table& unit_abbrevs() {
    if (unit_.abbrev_offset >= abbrev_data_->size()) {
      warn(
          "Debug info is corrupted, abbrev offset (%lx) is larger than abbrev section size (%lx)\n",
          unit_.abbrev_offset, abbrev_data_->size());
    }
    if (abbrev_tables_.size() > most_cached_abbrev_tables)
      abbrev_tables_.clear();
    byte_reader in = abbrev_data_->reader(unit_.abbrev_offset);
    return abbrev_tables_.try_emplace(in.offset(), in, repeated_abbrev::is_shadowed).first->second;
  }

  bool walk_entries(byte_reader& in, size_t end) {
    const abbrev_table& abbrevs = unit_abbrevs();
    attribute_reader attributes(section_, unit_, abbrevs, strings_);
    int level = 0;
    while (in.offset() < end && !section_.abandoned) {
      const uint64_t offset = in.offset();
      const uint64_t number = in.uleb128();
      if (number == 0) {
        if (level == 0 && end == section_.size() && only_padding_remains(in))
          break;
        if (--level < 0)
          warn_of_bogus_marker(offset);
        continue;
      }
      if (printing())
        print(tr(" <%d><%lx>: Abbrev Number: %lu"), level, offset, number);
      const dwarf_abbrev* abbrev = abbrevs.lookup_abbrev(number);
      if (abbrev == nullptr) {
        warn_of_unknown_abbrev(offset, number);
        return false;
      }
      walk_entry(in, *abbrev, attributes);
      if (abbrev->has_children)
        ++level;
    }
    return !section_.abandoned;
  }

  static bool only_padding_remains(const byte_reader& in) { return is_all_zero(in.rest()); }

  void warn_of_bogus_marker(uint64_t offset) {
    int& warnings = context_.run.bogus_marker_warnings;
    if (warnings == most_bogus_marker_warnings)
      return;
    warn("Bogus end-of-siblings marker detected at offset %lx in .debug_info section\n", offset);
    if (++warnings == most_bogus_marker_warnings)
      warn("Further warnings about bogus end-of-sibling markers suppressed\n");
  }

  void warn_of_unknown_abbrev(uint64_t offset, uint64_t number) const {
    if (printing()) {
      put("\n");
      std::fflush(stdout);
    }
    warn("DIE at offset %lx refers to abbreviation number %lu which does not exist\n", offset,
         number);
  }

  void walk_entry(byte_reader& in, const dwarf_abbrev& abbrev, attribute_reader& attributes) {
    if (printing())
      print(" (%s)\n", get_TAG_name(abbrev.tag));
    if (abbrev.tag == DW_TAG_subprogram || abbrev.tag == DW_TAG_entry_point)
      have_frame_base_ = false;
    for (const abbrev_attr& attribute : abbrev.attributes) {
      const attribute_value value =
          printing() ? attributes.read_and_display_attr_value(in, attribute, have_frame_base_)
                     : attributes.read_attr_value(in, attribute.form);
      if (section_.abandoned)
        return;
      record(abbrev.tag, attribute.name, value);
    }
  }

  void record(uint64_t tag, uint64_t attribute, const attribute_value& value) {
    debug_unit_info& unit = records_.back();
    if (attribute == DW_AT_frame_base)
      have_frame_base_ = true;
    if (attribute == DW_AT_low_pc && tag == DW_TAG_compile_unit)
      unit.base_address = value.number;
    else if (attribute == DW_AT_ranges && is_list_offset(value))
      unit.range_lists.push_back(value.number);
    else if (is_location_attribute(attribute) && is_list_offset(value))
      unit.location_lists.push_back({value.number, have_frame_base_});
  }

  dump_context& context_;
  debug_section& section_;
  walk_purpose purpose_;
  const debug_section* abbrev_data_ = nullptr;
  const debug_section* strings_ = nullptr;
  std::unordered_map<uint64_t, abbrev_table> abbrev_tables_;  // by offset
  std::vector<debug_unit_info> records_;
  unit_header unit_;
  bool have_frame_base_ = false;
};

}  // namespace

void display_debug_info(dump_context& context, debug_section& section) {
  unit_walker(context, section, walk_purpose::print_info).process_debug_info();
}

void display_debug_types(dump_context& context, debug_section& section) {
  unit_walker(context, section, walk_purpose::print_types).process_debug_info();
}

void display_debug_abbrev(dump_context&, debug_section& section) {
  section.print_heading();
  for (byte_reader in = section.reader(); !in.at_end();) {
    const abbrev_table table(in, repeated_abbrev::is_shadowed);
    if (!table.entries().empty())
      put(tr("  Number TAG\n"));
    for (const dwarf_abbrev& abbrev : table.entries()) {
      print("   %ld      %s    [%s]\n", static_cast<int64_t>(abbrev.number),
            get_TAG_name(abbrev.tag), abbrev.has_children ? tr("has children") : tr("no children"));
      for (const abbrev_attr& attribute : abbrev.attributes)
        print("    %-18s %s\n", get_AT_name(attribute.name), get_FORM_name(attribute.form));
    }
  }
  put("\n");
}

bool load_debug_info(dump_context& context) {
  if (context.debug_information.empty() && !context.debug_information_unreadable) {
    debug_section* section = context.load_debug_section(info_section);
    context.debug_information_unreadable =
        section == nullptr ||
        !unit_walker(context, *section, walk_purpose::record_only).process_debug_info();
  }
  return !context.debug_information_unreadable;
}

bool require_debug_info(dump_context& context, const debug_section& section) {
  if (load_debug_info(context))
    return true;
  warn("Unable to load/parse the .debug_info section, so cannot interpret the %s section.\n",
       section.name);
  return false;
}

void check_unit_offset(const dump_context& context, const debug_section& section, uint64_t offset) {
  const std::vector<debug_unit_info>& units = context.debug_information;
  if (!units.empty() && !std::ranges::binary_search(units, offset, {}, &debug_unit_info::offset)) {
    warn(".debug_info offset of 0x%lx in %s section does not point to a CU header.\n", offset,
         section.name);
  }
}

}  // namespace marlkit::dwarf_dump
