// S-records, with or without a block of symbols in front.
#pragma once

#include "objfile/image/record_image.h"

namespace marlkit {

enum class srec_dialect { data_only, with_symbols };

struct srec_layout {
  size_t bytes_per_record = 16;
  bool force_s3 = false;  // Four-byte addresses even where fewer would do.
};

class srec_target : public record_image_target {
 public:
  explicit srec_target(srec_dialect dialect, srec_layout layout = {});

  srec_dialect dialect() const { return dialect_; }

  bool recognise_object(object_file& file) const override;
  bool write_object(object_file& file) const override;

 private:
  srec_dialect dialect_;
  srec_layout layout_;
};

// Reads the sections, the symbols and the start address of a file.
[[nodiscard]] bool srec_scan(object_file& file, std::string_view text);

// Types 1, 2 and 3 hold data and end with types 9, 8 and 7; type 0 is the header.
constexpr int srec_termination_type(int data_type) {
  return 10 - data_type;
}

constexpr size_t srec_address_size(int type) {
  if (type == 3 || type == 7)
    return 4;
  return type == 2 || type == 8 ? 3 : 2;
}

}  // namespace marlkit
