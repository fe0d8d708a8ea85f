/*
 * Finds the file that holds the debugging information, joins its info sections into one buffer and
 * hands out readers into the other sections, which are loaded on first use. The constructor fixes
 * the order: choose the data file, give addresses to the sections of an unlinked object, then load
 * the info with those addresses in force. Relocated values in the debugging data therefore agree
 * with what address_of returns. The amount of table data read is weighed against the bytes loaded,
 * which bounds the work that repeated references can cause.
 */
#include "objfile/lines/dwarf2_sections.h"

#include <algorithm>
#include <deque>

#include "objfile/core/debug_link.h"
#include "objfile/core/recognition.h"
#include "objfile/lines/compressed_section.h"
#include "objfile/lines/unlinked_contents.h"
#include "support/settings.h"
#include "support/temporary_setting.h"

namespace marlkit {
namespace {

// How often the sections may be read over. Units share few tables, so once is usual.
constexpr uint64_t most_readings = 16;

bool is_plain_info_section(const section_record& section) {
  return section.name == ".debug_info" || section.name.starts_with(".gnu.linkonce.wi.");
}

bool is_info_section(const section_record& section) {
  return is_plain_info_section(section) || section.name == ".zdebug_info";
}

std::vector<section_record*> find_debug_info(const object_file& file) {
  std::vector<section_record*> found;
  for (section_record& section : file.sections) {
    if (is_info_section(section))
      found.push_back(&section);
  }
  return found;
}

// Gives sections other addresses for as long as it lives.
class moved_sections {
 public:
  explicit moved_sections(const section_placements& placements) {
    // A deque builds each setting in place and does not move it when more are added.
    for (const auto& [section, address] : placements)
      addresses_.emplace_back(section->vma, address);
  }

 private:
  std::deque<temporary_setting<uint64_t>> addresses_;
};

}  // namespace

dwarf2_sections::dwarf2_sections(object_file& file, symbol_span symbols) {
  // Without a data file data_file_ stays null, and leaving here keeps it from being used below.
  if (!find_data_file(file))
    return;
  symbols_.assign(symbols.begin(), symbols.end());
  order_ = data_file_->data_order();
  if (!file.has(EXEC_P | DYNAMIC))
    place_sections(file);
  // A failure in a later section also discards the info already joined from earlier ones.
  if (!load_info())
    info_.clear();
}

bool dwarf2_sections::find_data_file(object_file& file) {
  if (!find_debug_info(file).empty()) {
    data_file_ = &file;
    return true;
  }
  const std::optional<std::string> path = oxl_follow_gnu_debuglink(file, settings::debug_directory);
  unique_object_file separate = path ? oxl_openr(*path) : nullptr;
  // The null test must come first, since the other two look into the opened file.
  if (!separate || !oxl_check_format(*separate, object_format::object) ||
      find_debug_info(*separate).empty())
    return false;
  separate_file_ = std::move(separate);
  data_file_ = separate_file_.get();
  return true;
}

void dwarf2_sections::place_sections(object_file& file) {
  uint64_t next_info = 0;
  uint64_t next_loaded = 0;
  for (section_record& section : file.sections) {
    // A section with an address of its own, or with no bytes, is not placed, and address_of gives
    // its own vma.
    if (section.vma != 0 || section.extent() == 0)
      continue;
    // Laid end to end, whatever alignment the file gives them.
    if (is_plain_info_section(section)) {
      // These addresses match the offsets at which load_info joins the sections: with extents 0x50
      // and 0x30 they are placed at 0 and 0x50. A relocated reference to an info section is thus
      // an offset into info().
      placements_[&section] = next_info;
      next_info += section.extent();
    } else if (section.has(LOAD)) {
      // Loaded sections have a count of their own, because code addresses and info offsets are
      // separate spaces. After one of 0x35 bytes at 0, a section with alignment power 4 goes to
      // 0x40.
      next_loaded = align_to_power(next_loaded, section.alignment_power);
      placements_[&section] = next_loaded;
      next_loaded += section.extent();
    }
  }
}

uint64_t dwarf2_sections::address_of(const section_record& section) const {
  const auto placed = placements_.find(&section);
  return placed == placements_.end() ? section.vma : placed->second;
}

bool dwarf2_sections::load_info() {
  const std::vector<section_record*> sections = find_debug_info(*data_file_);
  for (section_record* section : sections) {
    if (section->size == 0)
      continue;
    // Several info sections need relocation even without symbols, because each must learn where it
    // was placed.
    const auto contents = load(*section, sections.size() > 1 || !symbols_.empty());
    if (!contents)
      return false;
    // Taken before the bytes are appended, so it is the offset of this section's first byte.
    info_starts_.push_back(info_.size());
    info_.insert(info_.end(), contents->begin(), contents->end());
  }
  return true;
}

size_t dwarf2_sections::info_section_start(size_t offset) const {
  // Picks the last start that is not above the offset: with starts 0 and 0x50, offset 0x60 gives
  // 0x50. The first start is 0, so there is an entry to step back to as long as some info was
  // loaded.
  return *std::prev(std::ranges::upper_bound(info_starts_, offset));
}

std::optional<byte_vector> dwarf2_sections::load(section_record& section, bool relocate) {
  // Must live until the contents are read, since relocation uses the moved addresses.
  const moved_sections moved(placements_);
  std::optional<byte_vector> contents = relocate
                                            ? read_unlinked_contents(*data_file_, section, symbols_)
                                            : oxl_malloc_and_get_section(*data_file_, section);
  if (!contents)
    return std::nullopt;
  // The extent is also the step that place_sections uses, so both agree on where the next section
  // begins.
  contents->resize(section.extent());
  if (section.name.starts_with(".zdebug_") && !oxl_uncompress_section_contents(*contents)) {
    dwarf_error("Dwarf Error: unable to decompress %s section.", section.name);
    return std::nullopt;
  }
  // Counted after decompression, so the limit in read_table grows with the real size of the data.
  bytes_loaded_ += contents->size();
  return contents;
}

std::optional<byte_reader> dwarf2_sections::read_section(lazy_section& wanted, uint64_t offset) {
  // Only success is remembered. A section that is missing or fails to load is looked for, and
  // reported, again at the next request.
  if (!wanted.contents) {
    section_record* section = oxl_get_section_by_name(*data_file_, wanted.name);
    if (!section)
      section = oxl_get_section_by_name(*data_file_, wanted.compressed_name);
    if (!section)
      dwarf_error("Dwarf Error: Can't find %s section.", wanted.name);
    else
      wanted.contents = load(*section, !symbols_.empty());
    if (!wanted.contents)
      return std::nullopt;
  }
  // Offset 0 is accepted even in an empty section. In one of 0x100 bytes, 0xff is the last good
  // offset.
  if (offset != 0 && offset >= wanted.contents->size()) {
    dwarf_error("Dwarf Error: Offset (%lu) greater than or equal to %s size (%lu).", offset,
                wanted.name, wanted.contents->size());
    return std::nullopt;
  }
  // The reader borrows the stored contents, which are not replaced once loaded.
  byte_reader in(*wanted.contents, order_);
  in.seek(offset);
  return in;
}

std::optional<byte_reader> dwarf2_sections::read_table(lazy_section& wanted, uint64_t offset) {
  // With 1000 bytes loaded, tables are refused once more than 16000 bytes of them have been
  // counted. The sum grows only through count_table, so whoever reads a table must report its
  // size.
  if (table_bytes_read_ > most_readings * bytes_loaded_)
    return oxl_fail(library_error::bad_value, std::nullopt);
  return read_section(wanted, offset);
}

const abbrev_table* dwarf2_sections::abbreviations(uint64_t offset) {
  // Units that share a table parse it, and count it, once. The map's nodes stay put, so the
  // pointers returned remain valid as tables are added.
  if (const auto known = abbrev_tables_.find(offset); known != abbrev_tables_.end())
    return &known->second;
  std::optional<byte_reader> in = read_table(abbrevs_, offset);
  if (!in)
    return nullptr;
  const auto added = abbrev_tables_.try_emplace(offset, *in, repeated_abbrev::ends_table).first;
  // Building the table moved the reader to its end, so the difference is the table's size in
  // bytes.
  count_table(in->offset() - offset);
  return &added->second;
}

}  // namespace marlkit
