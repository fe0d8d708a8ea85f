#include "assembler/debug/dwarf_sections.h"

#include <vector>

#include "assembler/debug/dwarf_emitter.h"
#include "assembler/debug/line_program.h"
#include "assembler/version.h"
#include "objfile/lines/dwarf.h"
#include "support/format.h"
#include "support/paths.h"

namespace marlkit::qs {
namespace {

constexpr int compile_unit_abbreviation = 1;

// The one compilation unit that stands for all code with line entries.
class unit_writer {
 public:
  unit_writer(const dwarf_line_table& lines, const dwarf_output& out, section_record& debug_line)
      : lines_(lines),
        out_(out),
        emit_(out),
        debug_line_(debug_line),
        debug_info_(emit_.enter(".debug_info")),
        debug_abbrev_(emit_.enter(".debug_abbrev")),
        debug_aranges_(emit_.enter(".debug_aranges")) {}

  void write() {
    mark_code_ranges();
    if (ranges_.size() > 1)
      write_ranges();
    write_aranges();
    write_abbreviations();
    write_info();
  }

 private:
  struct code_range {
    asm_symbol& start;
    asm_symbol& end;
  };

  unsigned pair_size() const { return 2 * emit_.address_size(); }

  void mark_code_ranges() {
    for (const section_lines& lines : lines_.sections()) {
      section_record& section = *lines.section;
      frag& first = *out_.sections.info(section).chains.begin()->second.first;
      const code_place end = end_of_code(out_.sections, section);
      ranges_.push_back({out_.symbols.temp_new(section, 0, first),
                         out_.symbols.temp_new(section, end.offset, *end.fragment)});
    }
  }

  void write_ranges() {
    debug_ranges_ = &emit_.enter(".debug_ranges");
    record_alignment(*debug_ranges_, oxl_log2(pair_size()));
    // The largest address announces a base address, here 0.
    emit_.number(UINT64_MAX, emit_.address_size());
    emit_.zeros(emit_.address_size());
    for (const code_range& range : ranges_) {
      emit_.address(range.start);
      emit_.address(range.end);
    }
    emit_.zeros(pair_size());
  }

  void write_aranges() {
    constexpr unsigned header_size = 12;
    constexpr unsigned segment_size = 0;
    out_.sections.subseg_set(debug_aranges_, 0);
    record_alignment(debug_aranges_, oxl_log2(pair_size()));
    const auto unit_length = begin_unit(debug_info_);
    emit_.number(segment_size, 1);
    emit_.zeros(align_up(header_size, pair_size()) - header_size);
    for (const code_range& range : ranges_) {
      emit_.address(range.start);
      emit_.length(range.start, range.end);
    }
    emit_.zeros(pair_size());
    emit_.end_length(unit_length);
  }

  // Every code in here is below 128, and so its own LEB128 form.
  void write_abbreviations() {
    out_.sections.subseg_set(debug_abbrev_, 0);
    emit_.bytes({compile_unit_abbreviation, DW_TAG_compile_unit, DW_CHILDREN_no});
    emit_.bytes({DW_AT_stmt_list, DW_FORM_data4});
    if (debug_ranges_)
      emit_.bytes({DW_AT_ranges, DW_FORM_data4});
    else
      emit_.bytes({DW_AT_low_pc, DW_FORM_addr, DW_AT_high_pc, DW_FORM_addr});
    emit_.bytes({DW_AT_name, DW_FORM_string, DW_AT_comp_dir, DW_FORM_string});
    emit_.bytes({DW_AT_producer, DW_FORM_string, DW_AT_language, DW_FORM_data2});
    emit_.zeros(2);  // ends the attributes
    emit_.zeros(1);  // ends the abbreviations
  }

  void write_info() {
    out_.sections.subseg_set(debug_info_, 0);
    const auto unit_length = begin_unit(debug_abbrev_);
    emit_.uleb128(compile_unit_abbreviation);
    emit_.section_offset(debug_line_);
    if (debug_ranges_) {
      emit_.section_offset(*debug_ranges_);
    } else {
      emit_.address(ranges_.front().start);
      emit_.address(ranges_.front().end);
    }
    emit_.string(main_file_name());
    emit_.string(remapped(getpwd()));
    emit_.string(format("ZEP QS %s", assembler_version));
    emit_.number(DW_LANG_Mips_Assembler, 2);
    emit_.end_length(unit_length);
  }

  // The headers of .debug_info and .debug_aranges begin alike.
  dwarf_emitter::length_field begin_unit(section_record& referred_to) {
    const auto unit_length = emit_.begin_length();
    emit_.number(dwarf_emitter::version, 2);
    emit_.section_offset(referred_to);
    emit_.number(emit_.address_size(), 1);
    return unit_length;
  }

  // A missing file 1 has been reported with the line program.
  std::string main_file_name() const {
    const dwarf_file_table::file_entry* file = lines_.files().find(1);
    if (!file)
      return "";
    if (file->directory == 0)
      return file->name;
    return concat({remapped(lines_.files().directories()[file->directory - 1]), "/", file->name});
  }

  std::string remapped(std::string_view path) const {
    return out_.settings.debug_prefix_maps.remap_debug_filename(path);
  }

  const dwarf_line_table& lines_;
  const dwarf_output& out_;
  dwarf_emitter emit_;
  section_record& debug_line_;
  section_record& debug_info_;
  section_record& debug_abbrev_;
  section_record& debug_aranges_;
  section_record* debug_ranges_ = nullptr;
  std::vector<code_range> ranges_;
};

}  // namespace

void dwarf2_finish(const dwarf_line_table& lines, const dwarf_output& out) {
  const section_record* debug_info = oxl_get_section_by_name(out.output, ".debug_info");
  const bool source_has_unit = debug_info && out.sections.seg_not_empty_p(*debug_info);
  if (!source_has_unit && lines.sections().empty())
    return;

  section_record& debug_line = dwarf_emitter(out).enter(".debug_line");
  write_line_program(lines, out);
  if (!source_has_unit)
    unit_writer(lines, out, debug_line).write();
}

}  // namespace marlkit::qs
