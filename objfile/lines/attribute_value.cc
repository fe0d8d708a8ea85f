#include "objfile/lines/attribute_value.h"

#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf_fields.h"

namespace marlkit {

bool unit_format::has_address_size(uint64_t form) const {
  return form == DW_FORM_addr || (form == DW_FORM_ref_addr && version == 2);
}

attribute_value read_attribute_value(byte_reader& in, uint64_t form, const unit_format& unit) {
  while (form == DW_FORM_indirect)
    form = in.uleb128();
  attribute_value value = {.form = form};
  switch (form) {
    case DW_FORM_addr:
    case DW_FORM_ref_addr:
    case DW_FORM_strp:
      value.number = in.uint(unit.has_address_size(form) ? unit.address_size : unit.offset_size);
      break;
    case DW_FORM_flag:
    case DW_FORM_data1:
    case DW_FORM_ref1: value.number = in.u8(); break;
    case DW_FORM_data2:
    case DW_FORM_ref2: value.number = in.u16(); break;
    case DW_FORM_data4:
    case DW_FORM_ref4: value.number = in.u32(); break;
    case DW_FORM_data8:
    case DW_FORM_ref8:
    case DW_FORM_ref_sig8: value.number = in.u64(); break;
    case DW_FORM_sdata: value.number = static_cast<uint64_t>(in.sleb128()); break;
    case DW_FORM_udata:
    case DW_FORM_ref_udata: value.number = in.uleb128(); break;
    case DW_FORM_string: value.text = in.c_string(); break;
    case DW_FORM_block: value.block = read_clipped_block(in, in.uleb128()); break;
    case DW_FORM_block1: value.block = read_clipped_block(in, in.u8()); break;
    case DW_FORM_block2: value.block = read_clipped_block(in, in.u16()); break;
    case DW_FORM_block4: value.block = read_clipped_block(in, in.u32()); break;
    default: value.is_known_form = false;
  }
  return value;
}

}  // namespace marlkit
