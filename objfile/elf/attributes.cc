#include "objfile/elf/attributes.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"

namespace marlkit {
namespace {

constexpr attribute_vendor vendors[] = {attribute_vendor::processor, attribute_vendor::gnu};
constexpr std::string_view gnu_vendor_name = "gnu";
constexpr uint8_t format_version = 'A';
constexpr uint32_t length_size = 4;
constexpr uint32_t file_scope = 1;
// The tags below this one mark the scope of a subsection, and are never written as attributes.
constexpr uint32_t first_attribute_tag = 4;
constexpr uint32_t first_repeatable_tag = 71;

elf_vendor_attributes& attributes_of(const object_file& file, attribute_vendor vendor) {
  return elf_data(file).attributes[static_cast<size_t>(vendor)];
}

std::string_view vendor_name(const object_file& file, attribute_vendor vendor) {
  return vendor == attribute_vendor::gnu ? gnu_vendor_name : elf_hooks(file).attribute_vendor_name;
}

// The value that an addition of this tag sets.
elf_attr_value& slot_for(object_file& file, attribute_vendor vendor, uint32_t tag) {
  elf_vendor_attributes& attributes = attributes_of(file, vendor);
  auto slot = tag < first_repeatable_tag ? attributes.find(tag) : attributes.end();
  if (slot == attributes.end())
    slot = attributes.emplace(tag, elf_attr_value{});
  slot->second.kind = _oxl_elf_obj_attrs_arg_type(file, vendor, tag);
  return slot->second;
}

elf_attr_value first_value(const object_file& file, attribute_vendor vendor, uint32_t tag) {
  const auto [first, end] = attributes_of(file, vendor).equal_range(tag);
  return first == end ? elf_attr_value{} : first->second;
}

bool is_default(const elf_attr_value& value) {
  if ((value.kind & attribute_has_int) && value.integer != 0)
    return false;
  if ((value.kind & attribute_has_string) && !value.text.empty())
    return false;
  return !(value.kind & attribute_has_no_default);
}

byte_vector encode_attributes(const elf_vendor_attributes& attributes, byte_order order) {
  byte_vector bytes;
  byte_writer out(bytes, order);
  for (const auto& [tag, value] : attributes) {
    if (tag < first_attribute_tag || is_default(value))
      continue;
    out.uleb128(tag);
    if (value.kind & attribute_has_int)
      out.uleb128(value.integer);
    if (value.kind & attribute_has_string)
      out.c_string(value.text);
  }
  return bytes;
}

// Each vendor has one subsection, of file scope.
byte_vector encode_section(const object_file& file) {
  byte_vector bytes;
  byte_writer out(bytes, file.header_order());
  for (const attribute_vendor vendor : vendors) {
    const std::string_view name = vendor_name(file, vendor);
    const byte_vector attributes = encode_attributes(attributes_of(file, vendor), out.order());
    if (name.empty() || (attributes.empty() && vendor != attribute_vendor::processor))
      continue;
    if (bytes.empty())
      out.u8(format_version);
    const size_t subsection_size = uleb128_size(file_scope) + length_size + attributes.size();
    out.u32(length_size + name.size() + 1 + subsection_size);
    out.c_string(name);
    out.uleb128(file_scope);
    out.u32(subsection_size);
    out.bytes(attributes);
  }
  return bytes;
}

// Reads a length that counts from `start`, and returns the rest of what it covers. A length that is
// too small to be true ends the reading.
byte_reader counted_part(byte_reader& in, size_t start) {
  const uint32_t length = in.u32();
  const size_t used = in.offset() - start;
  if (length >= used)
    return in.sub_reader(length - used);
  in.skip(in.remaining());
  return {};
}

void parse_file_scope(object_file& file, attribute_vendor vendor, byte_reader in) {
  while (!in.at_end()) {
    const auto tag = static_cast<uint32_t>(in.uleb128());
    elf_attr_value& value = slot_for(file, vendor, tag);
    if (!(value.kind & (attribute_has_int | attribute_has_string)))
      _oxl_abort();
    if (value.kind & attribute_has_int)
      value.integer = static_cast<uint32_t>(in.uleb128());
    if (value.kind & attribute_has_string)
      value.text = file.arena.copy(in.c_string());
  }
}

void parse_vendor_section(object_file& file, byte_reader in) {
  const std::string_view name = in.c_string();
  const auto vendor = std::ranges::find(
      vendors, name, [&](attribute_vendor candidate) { return vendor_name(file, candidate); });
  if (name.empty() || vendor == std::end(vendors))
    return;
  while (!in.at_end()) {
    const size_t start = in.offset();
    const uint64_t scope = in.uleb128();
    const byte_reader subsection = counted_part(in, start);
    if (scope == file_scope)
      parse_file_scope(file, *vendor, subsection);
  }
}

}  // namespace

unsigned _oxl_elf_obj_attrs_arg_type(const object_file& file, attribute_vendor vendor,
                                     uint32_t tag) {
  if (vendor == attribute_vendor::processor)
    return elf_hooks(file).attribute_arg_type(tag);
  if (tag == Tag_compatibility)
    return attribute_has_int | attribute_has_string;
  return tag % 2 == 1 ? attribute_has_string : attribute_has_int;
}

void oxl_elf_add_obj_attr_int(object_file& file, attribute_vendor vendor, uint32_t tag,
                              uint32_t value) {
  slot_for(file, vendor, tag).integer = value;
}

void oxl_elf_add_obj_attr_string(object_file& file, attribute_vendor vendor, uint32_t tag,
                                 std::string_view text) {
  slot_for(file, vendor, tag).text = file.arena.copy(text);
}

void oxl_elf_add_obj_attr_int_string(object_file& file, attribute_vendor vendor, uint32_t tag,
                                     uint32_t value, std::string_view text) {
  elf_attr_value& slot = slot_for(file, vendor, tag);
  slot.integer = value;
  slot.text = file.arena.copy(text);
}

uint32_t oxl_elf_get_obj_attr_int(const object_file& file, attribute_vendor vendor, uint32_t tag) {
  return first_value(file, vendor, tag).integer;
}

uint64_t oxl_elf_obj_attr_size(const object_file& file) {
  return encode_section(file).size();
}

void oxl_elf_set_obj_attr_contents(const object_file& file, mutable_byte_span contents) {
  const byte_vector bytes = encode_section(file);
  if (bytes.size() != contents.size())
    _oxl_abort();
  std::ranges::copy(bytes, contents.begin());
}

void _oxl_elf_parse_attributes(object_file& file, byte_span contents) {
  byte_reader in(contents, file.header_order());
  if (in.u8() != format_version)
    return;
  while (!in.at_end())
    parse_vendor_section(file, counted_part(in, in.offset()));
}

void _oxl_elf_copy_obj_attributes(const object_file& input, object_file& output) {
  for (const attribute_vendor vendor : vendors) {
    for (const auto& [tag, value] : attributes_of(input, vendor)) {
      if (tag < first_attribute_tag)
        continue;
      elf_attr_value& copy = slot_for(output, vendor, tag);
      copy.kind = value.kind;
      copy.integer = value.integer;
      if (!value.text.empty())
        copy.text = output.arena.copy(value.text);
    }
  }
}

bool _oxl_elf_merge_object_attributes(const object_file& input, const object_file& output) {
  for (const attribute_vendor vendor : vendors) {
    const elf_attr_value in = first_value(input, vendor, Tag_compatibility);
    const elf_attr_value out = first_value(output, vendor, Tag_compatibility);
    if (in.integer > 0 && in.text != gnu_vendor_name) {
      oxl_report(
          "error: %B: Object has vendor-specific contents that must be processed by the '%s' toolchain",
          input, in.text);
      return false;
    }
    if (in.integer != out.integer || (in.integer != 0 && in.text != out.text)) {
      oxl_report("error: %B: Object tag '%d, %s' is incompatible with tag '%d, %s'", input,
                 in.integer, in.text, out.integer, out.text);
      return false;
    }
  }
  return true;
}

}  // namespace marlkit
