#include "objfile/image/verilog.h"

#include "objfile/image/hex_text.h"
#include "objfile/image/image_target.h"
#include "objfile/image/pending_data.h"
#include "support/format.h"

namespace marlkit {
namespace {

constexpr size_t bytes_per_line = 16;

struct verilog_file_data : file_format_data {
  pending_data pending;
};

pending_data& pending_of(const object_file& file) {
  return static_cast<verilog_file_data&>(*file.format_data).pending;
}

// A line with the address, then lines of bytes in which a space follows each byte.
bool write_piece(object_file& file, uint64_t address, byte_span bytes) {
  if (!write_text(file, format("@%08X\r\n", static_cast<uint32_t>(address))))
    return false;
  std::string line;
  while (!bytes.empty()) {
    line.clear();
    for (const uint8_t byte : take_front(bytes, bytes_per_line)) {
      append_hex_byte(line, byte);
      line += ' ';
    }
    line += "\r\n";
    if (!write_text(file, line))
      return false;
  }
  return true;
}

}  // namespace

verilog_target::verilog_target()
    : target_vector({.name = "verilog",
                     .flavour = object_flavour::verilog,
                     .allowed_file_flags = text_image_file_flags,
                     .allowed_section_flags = text_image_section_flags}) {}

bool verilog_target::make_object(object_file& file) const {
  file.format_data = std::make_unique<verilog_file_data>();
  return true;
}

bool verilog_target::write_object(object_file& file) const {
  for (const auto& [address, bytes] : pending_of(file)) {
    if (!write_piece(file, address, bytes))
      return false;
  }
  return true;
}

bool verilog_target::set_arch_mach(object_file& file, architecture arch, uint64_t mach) const {
  return set_image_arch_mach(file, arch, mach);
}

bool verilog_target::set_section_contents(object_file& file, section_record& section,
                                          byte_span data, uint64_t offset) const {
  pending_of(file).record(section, data, offset);
  return true;
}

}  // namespace marlkit
