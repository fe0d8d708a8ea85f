// Tektronix extended hex. Data records fill one address space; symbol records name sections, which
// are ranges of it, and symbols.
#pragma once

#include "objfile/image/image_target.h"
#include "objfile/image/sparse_memory.h"

namespace marlkit {

inline constexpr char tekhex_symbol_record = '3';
inline constexpr char tekhex_data_record = '6';

// In a symbol record, the item that gives the section's range.
inline constexpr char tekhex_range_item = '1';

// Behind the '%': two digits of length, the type and two digits of checksum. The length counts
// them.
inline constexpr size_t tekhex_header_length = 5;

// A field begins with one digit of length, in which 0 stands for this.
inline constexpr size_t tekhex_longest_field = 16;

struct tekhex_file_data : file_format_data {
  sparse_memory image;
  symbol_vector symbols;
};

tekhex_file_data& tekhex_data(const object_file& file);

class tekhex_target : public text_image_target {
 public:
  tekhex_target();

  bool recognise_object(object_file& file) const override;
  bool make_object(object_file& file) const override;
  bool write_object(object_file& file) const override;
  bool get_section_contents(object_file& file, section_record& section, mutable_byte_span buffer,
                            uint64_t offset) const override;
  bool set_section_contents(object_file& file, section_record& section, byte_span data,
                            uint64_t offset) const override;
  std::optional<symbol_vector> canonicalize_symtab(object_file& file) const override;
  void print_symbol(object_file& file, std::string& out, const symbol_record& symbol,
                    symbol_print_style style) const override;
};

// Reads the image, the sections and the symbols of a file. Checksums are not verified.
[[nodiscard]] bool tekhex_scan(object_file& file, std::string_view text);

}  // namespace marlkit
