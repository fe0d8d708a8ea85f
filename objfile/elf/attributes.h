// Object attributes: tagged facts about how a file was built, stored in ".gnu.attributes". They are
// held in the file's ELF record.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "support/bytes.h"

namespace marlkit {

struct object_file;

enum class attribute_vendor { processor, gnu };

// The bits of an attribute's kind.
inline constexpr unsigned attribute_has_int = 1;
inline constexpr unsigned attribute_has_string = 2;
inline constexpr unsigned attribute_has_no_default = 4;  // written even when 0 or empty

inline constexpr uint32_t Tag_compatibility = 32;
inline constexpr std::string_view gnu_attributes_section_name = ".gnu.attributes";

struct elf_attr_value {
  unsigned kind = 0;
  uint32_t integer = 0;
  std::string_view text;  // in the file's arena
};

// One vendor's attributes in tag order. A tag below 71 has one value; a higher one may repeat.
using elf_vendor_attributes = std::multimap<uint32_t, elf_attr_value>;

// The kind bits that a tag takes.
unsigned _oxl_elf_obj_attrs_arg_type(const object_file& file, attribute_vendor vendor,
                                     uint32_t tag);

void oxl_elf_add_obj_attr_int(object_file& file, attribute_vendor vendor, uint32_t tag,
                              uint32_t value);
void oxl_elf_add_obj_attr_string(object_file& file, attribute_vendor vendor, uint32_t tag,
                                 std::string_view text);
void oxl_elf_add_obj_attr_int_string(object_file& file, attribute_vendor vendor, uint32_t tag,
                                     uint32_t value, std::string_view text);
uint32_t oxl_elf_get_obj_attr_int(const object_file& file, attribute_vendor vendor, uint32_t tag);

// The size of the attribute section; 0 when there is nothing to write.
uint64_t oxl_elf_obj_attr_size(const object_file& file);
// Fills `contents`, which must have exactly that size.
void oxl_elf_set_obj_attr_contents(const object_file& file, mutable_byte_span contents);

// Adds the attributes in a section's contents to the file. What is not understood is passed over.
void _oxl_elf_parse_attributes(object_file& file, byte_span contents);

void _oxl_elf_copy_obj_attributes(const object_file& input, object_file& output);
// Checks that the two files agree on Tag_compatibility, and reports when they do not.
[[nodiscard]] bool _oxl_elf_merge_object_attributes(const object_file& input,
                                                    const object_file& output);

}  // namespace marlkit
