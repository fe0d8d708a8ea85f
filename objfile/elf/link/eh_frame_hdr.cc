#include "objfile/elf/link/eh_frame_hdr.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/section_edit.h"
#include "objfile/lines/dwarf.h"
#include "support/byte_writer.h"

namespace marlkit {
namespace {

constexpr uint8_t header_version = 1;
constexpr uint64_t header_size = 8;
constexpr uint64_t count_size = 4;
constexpr uint64_t row_size = 8;

bool has_call_frames(object_file* file) {
  constexpr uint64_t empty_size = 8;  // no entry fits in so few bytes
  const section_record* frames = oxl_get_section_by_name(*file, ".eh_frame");
  return frames && frames->size > empty_size && frames->output_section != &absolute_section();
}

}  // namespace

void eh_frame_hdr_info::maybe_strip(const link_info_record& info) {
  if (!section)
    return;
  if (section->output_section == &absolute_section()) {
    section = nullptr;
  } else if (info.eh_frame_hdr && std::ranges::any_of(info.input_files, has_call_frames)) {
    table_wanted = true;
  } else {
    section->flags |= EXCLUDE;
    section = nullptr;
  }
}

bool eh_frame_hdr_info::set_size(object_file& output) {
  if (!section)
    return false;
  section->size = header_size + (table_wanted ? count_size + row_size * fde_count : 0);
  elf_data(output).output.eh_frame_hdr_section = section;
  return true;
}

bool eh_frame_hdr_info::write(object_file& output) {
  if (!section)
    return true;
  const section_record* frames = oxl_get_section_by_name(output, ".eh_frame");
  if (!frames)
    return false;
  const bool has_table = table_wanted && table.size() == fde_count;

  byte_vector contents;
  byte_writer out(contents, output.data_order());
  out.u8(header_version);
  out.u8(DW_EH_PE_pcrel | DW_EH_PE_sdata4);
  out.u8(has_table ? DW_EH_PE_udata4 : DW_EH_PE_omit);
  out.u8(has_table ? DW_EH_PE_datarel | DW_EH_PE_sdata4 : DW_EH_PE_omit);
  out.u32(frames->vma - (section->output_address() + out.size()));

  if (has_table) {
    std::ranges::stable_sort(table, {}, &table_row::function_address);
    out.u32(table.size());
    for (const table_row& row : table) {
      out.u32(row.function_address - section->output_section->vma);
      out.u32(row.fde_address - section->output_section->vma);
    }
  }
  contents.resize(section->size);
  return write_at_output_offset(*section, contents);
}

}  // namespace marlkit
