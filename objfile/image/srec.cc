/*
 * Writes S-record files and decides whether an input is one. Output goes in a fixed order: the
 * symbol block if the dialect has one, a header record with the file name, the data records, and a
 * termination record with the start address. One type is chosen for all the data records, and it
 * fixes the type of the termination record too. Input is tested on its first characters, then read
 * whole and given to srec_scan.
 */
#include "objfile/image/srec.h"

#include <algorithm>

#include "objfile/image/hex_text.h"
#include "support/format.h"

namespace marlkit {
namespace {

constexpr int header_type = 0;
constexpr size_t max_header_size = 40;
constexpr size_t max_record_count = 255;

bool begins_like(object_file& file, srec_dialect dialect) {
  const bool with_symbols = dialect == srec_dialect::with_symbols;
  // Two characters settle the dialect with symbols; otherwise an S and three hexadecimal digits,
  // the type and the count, are needed.
  const std::optional<std::string> start = read_image_start(file, with_symbols ? 2 : 4);
  if (!start)
    return false;
  const bool matches =
      with_symbols ? start == "$$" : start->starts_with('S') && !find_non_hex(start->substr(1));
  return matches || oxl_fail(library_error::wrong_format);
}

// The narrowest type of data record that, with its termination record, holds every address.
int data_type_for(uint64_t highest_address) {
  if (highest_address <= 0xffff)
    return 1;
  return highest_address <= 0xffffff ? 2 : 3;
}

class srec_writer {
 public:
  explicit srec_writer(object_file& file) : file_(file) {}

  bool write_symbols() {
    if (file_.out_symbols.empty())
      return true;
    line_ = format("$$ %s\r\n", file_.file_name);
    for (const symbol_record* symbol : file_.out_symbols) {
      if (oxl_is_local_label(file_, *symbol) || symbol->has(SYMBOL_DEBUGGING))
        continue;
      const section_record& section = *symbol->section;
      // A section with no output section is placed by its own load address. With base 0x1000,
      // output offset 0x20 and value 4, the symbol is shown as $1024.
      const uint64_t base = section.output_section ? section.output_section->lma : section.lma;
      format_to(line_, "  %s $%x\r\n", symbol->name, base + section.output_offset + symbol->value);
    }
    line_ += "$$ \r\n";
    return write_text(file_, line_);
  }

  bool write_data(int type, size_t bytes_per_record) {
    // The count byte covers address, data and checksum, so type 3 leaves 255 - 4 - 1 = 250 bytes
    // for data.
    const size_t room = max_record_count - srec_address_size(type) - 1;
    // The lower bound of 1 keeps the loop below advancing.
    bytes_per_record = std::clamp<size_t>(bytes_per_record, 1, room);
    for (const auto& [start, bytes] : record_data(file_).pending) {
      uint64_t address = start;
      for (byte_span rest = bytes; !rest.empty(); address += bytes_per_record) {
        if (!write_record(type, address, take_front(rest, bytes_per_record)))
          return false;
      }
    }
    return true;
  }

  bool write_record(int type, uint64_t address, byte_span data) {
    const size_t address_size = srec_address_size(type);
    // This fills the address bytes with the count as well; the next line overwrites them.
    record_.assign(1 + address_size, static_cast<uint8_t>(address_size + data.size() + 1));
    store_uint(&record_[1], address_size, address, byte_order::big);
    record_.insert(record_.end(), data.begin(), data.end());
    // With address 0 and no data, 03 00 00 sums to 3 and the checksum is 0xfc, which makes
    // S9030000FC for type 9.
    record_.push_back(~byte_sum(record_));

    line_ = {'S', static_cast<char>('0' + type)};
    append_hex_bytes(line_, record_);
    line_ += "\r\n";
    return write_text(file_, line_);
  }

 private:
  object_file& file_;
  byte_vector record_;
  std::string line_;
};

}  // namespace

srec_target::srec_target(srec_dialect dialect, srec_layout layout)
    : record_image_target({.name = dialect == srec_dialect::with_symbols ? "symbolsrec" : "srec",
                           .flavour = object_flavour::srec,
                           .allowed_file_flags = text_image_file_flags,
                           .allowed_section_flags = text_image_section_flags}),
      dialect_(dialect),
      layout_(layout) {}

bool srec_target::recognise_object(object_file& file) const {
  if (!begins_like(file, dialect_))
    return false;
  const std::optional<std::string> text = read_image_text(file);
  return text && make_object(file) && srec_scan(file, *text);
}

bool srec_target::write_object(object_file& file) const {
  srec_writer writer(file);
  if (dialect_ == srec_dialect::with_symbols && !writer.write_symbols())
    return false;
  // The start address counts too, as the termination record has the address width of the data
  // records: data below 0x100 with a start of 0x12345 needs type 2.
  const uint64_t highest =
      std::max(record_data(file).pending.highest_address(), file.start_address);
  const int type = layout_.force_s3 ? 3 : data_type_for(highest);
  const std::string_view header = std::string_view(file.file_name).substr(0, max_header_size);
  return writer.write_record(header_type, 0, as_bytes(header)) &&
         writer.write_data(type, layout_.bytes_per_record) &&
         writer.write_record(srec_termination_type(type), file.start_address, {});
}

}  // namespace marlkit
