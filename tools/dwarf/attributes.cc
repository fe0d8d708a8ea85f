#include "tools/dwarf/attributes.h"

#include <array>

#include "objfile/lines/dwarf.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "tools/dwarf/attribute_notes.h"
#include "tools/dwarf/location_expression.h"
#include "tools/dwarf/names.h"
#include "tools/dwarf/report.h"

namespace marlkit::dwarf_dump {
namespace {

// Attributes other than locations that an expression may compute.
bool is_computed_attribute(uint64_t attribute) {
  switch (attribute) {
    case DW_AT_lower_bound:
    case DW_AT_upper_bound:
    case DW_AT_allocated:
    case DW_AT_associated:
    case DW_AT_data_location:
    case DW_AT_stride: return true;
    default: return false;
  }
}

// The two halves, in the order in which the file holds them.
void display_halves(uint64_t number, byte_order order) {
  const uint64_t high = number >> 32;
  const uint64_t low = number & UINT32_MAX;
  print(" 0x%lx", order == byte_order::big ? high : low);
  print(" 0x%lx", order == byte_order::big ? low : high);
}

}  // namespace

std::string signature_text(uint64_t signature, byte_order order) {
  std::array<uint8_t, sizeof signature> stored;
  store<uint64_t>(stored.data(), signature, order);
  std::string text;
  for (uint8_t byte : stored)
    append_hex(text, byte, 2);
  return text;
}

bool is_list_offset(const attribute_value& value) {
  return value.form == DW_FORM_data4 || value.form == DW_FORM_data8;
}

bool is_location_attribute(uint64_t attribute) {
  switch (attribute) {
    case DW_AT_location:
    case DW_AT_string_length:
    case DW_AT_return_addr:
    case DW_AT_data_member_location:
    case DW_AT_vtable_elem_location:
    case DW_AT_segment:
    case DW_AT_static_link:
    case DW_AT_use_location:
    case DW_AT_frame_base: return true;
    default: return false;
  }
}

attribute_value attribute_reader::read_attr_value(byte_reader& in, uint64_t form) {
  const attribute_value value = read_attribute_value(in, form, unit_);
  if (!value.is_known_form)
    warn("Unrecognized form: %lu\n", value.form);
  else if (unit_.has_address_size(value.form))
    section_.check_field_size(unit_.address_size);
  else if (value.form == DW_FORM_ref_addr && unit_.version != 3)
    error("Internal error: DWARF version is not 2 or 3.\n");
  return value;
}

attribute_value attribute_reader::read_and_display_attr_value(byte_reader& in,
                                                              const abbrev_attr& attribute,
                                                              bool have_frame_base) {
  const uint64_t position = in.offset();
  print("    <%2lx>", position);
  print("   %-18s:", get_AT_name(attribute.name));
  uint64_t form = attribute.form;
  while (form == DW_FORM_indirect) {
    form = in.uleb128();
    print(" %s", get_FORM_name(form));
  }
  const attribute_value value = read_attr_value(in, form);
  if (!section_.abandoned) {
    display_value(value);
    put("\t");
    display_note(attribute.name, value, position, have_frame_base);
  }
  put("\n");
  return value;
}

void attribute_reader::display_value(const attribute_value& value) const {
  switch (value.form) {
    case DW_FORM_addr:
    case DW_FORM_data4: print(" 0x%lx", value.number); break;
    case DW_FORM_ref_addr: print(" <0x%lx>", value.number); break;
    case DW_FORM_ref1:
    case DW_FORM_ref2:
    case DW_FORM_ref4:
    case DW_FORM_ref_udata: print(" <0x%lx>", value.number + unit_.offset); break;
    case DW_FORM_flag:
    case DW_FORM_data1:
    case DW_FORM_data2:
    case DW_FORM_sdata:
    case DW_FORM_udata: print(" %ld", static_cast<int64_t>(value.number)); break;
    case DW_FORM_data8:
    case DW_FORM_ref8: display_halves(value.number, section_.order); break;
    case DW_FORM_string: print(" %s", value.text); break;
    case DW_FORM_strp:
      print(tr(" (indirect string, offset: 0x%lx): %s"), value.number,
            indirect_string(value.number));
      break;
    case DW_FORM_ref_sig8:
      print(" signature: %s", signature_text(value.number, section_.order));
      break;
    default:
      if (value.block)
        display_block(*value.block);
  }
}

std::string_view attribute_reader::indirect_string(uint64_t offset) const {
  if (strings_ == nullptr)
    return tr("<no .debug_str section>");
  if (offset >= strings_->size()) {
    warn("DW_FORM_strp offset too big: %lx\n", offset);
    return tr("<offset is too big>");
  }
  return string_at(strings_->contents, offset);
}

void attribute_reader::display_note(uint64_t attribute, const attribute_value& value,
                                    uint64_t position, bool have_frame_base) {
  const bool is_location = is_location_attribute(attribute);
  if (is_location && is_list_offset(value)) {
    put(tr("(location list)"));
  } else if (value.block && (is_location || is_computed_attribute(attribute))) {
    display_location(section_, *value.block, unit_.address_size, unit_.offset,
                     have_frame_base || attribute == DW_AT_frame_base);
  } else if (attribute == DW_AT_import) {
    display_import(value, position);
  } else {
    display_enumerated_value(attribute, value.number);
  }
}

void attribute_reader::display_import(const attribute_value& value, uint64_t position) const {
  if (value.form == DW_FORM_ref_sig8)
    return;
  const bool within_unit =
      value.form == DW_FORM_ref1 || value.form == DW_FORM_ref2 || value.form == DW_FORM_ref4;
  const uint64_t target = value.number + (within_unit ? unit_.offset : 0);
  if (target >= section_.size()) {
    warn("Offset %lx used as value for DW_AT_import attribute of DIE at offset %lx is too big.\n",
         target, position);
    return;
  }
  const uint64_t number = section_.reader(target).uleb128();
  print("[Abbrev Number: %ld", static_cast<int64_t>(number));
  if (const dwarf_abbrev* abbrev = abbrevs_.lookup_abbrev(number))
    print(" (%s)", get_TAG_name(abbrev->tag));
  put("]");
}

}  // namespace marlkit::dwarf_dump
