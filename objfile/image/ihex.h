// Intel hex. A record holds a 16-bit offset; other records set the base that it counts from.
#pragma once

#include "objfile/image/record_image.h"

namespace marlkit {

enum class ihex_record_type : uint8_t {
  data,
  end,
  extended_segment_address,
  start_segment_address,
  extended_linear_address,
  start_linear_address,
};

class ihex_target : public record_image_target {
 public:
  ihex_target();

  bool recognise_object(object_file& file) const override;
  bool write_object(object_file& file) const override;
  bool is_local_label_name(std::string_view) const override { return false; }
};

// The colon and the digits of the count, the offset and the type.
inline constexpr size_t ihex_header_length = 9;

// Reads the sections and the start address of a file.
[[nodiscard]] bool ihex_scan(object_file& file, std::string_view text);

}  // namespace marlkit
