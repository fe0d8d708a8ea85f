// The base of S-records and Intel hex: formats whose records each carry an address and some bytes.
// A file is decoded whole when it is recognised; each run of adjoining records becomes a section.
#pragma once

#include <unordered_map>

#include "objfile/image/image_target.h"
#include "objfile/image/pending_data.h"

namespace marlkit {

struct record_image_data : file_format_data {
  std::unordered_map<const section_record*, byte_vector> contents;
  symbol_vector symbols;
  pending_data pending;
};

record_image_data& record_data(const object_file& file);

class record_image_target : public text_image_target {
 public:
  using text_image_target::text_image_target;

  bool make_object(object_file& file) const override;
  bool get_section_contents(object_file& file, section_record& section, mutable_byte_span buffer,
                            uint64_t offset) const override;
  bool set_section_contents(object_file& file, section_record& section, byte_span data,
                            uint64_t offset) const override;
  std::optional<symbol_vector> canonicalize_symtab(object_file& file) const override;
};

// Makes the sections of a file that is being scanned.
class section_collector {
 public:
  explicit section_collector(object_file& file) : file_(file) {}

  // `position` is that of the record in the file.
  [[nodiscard]] bool add(uint64_t address, byte_span data, size_t position);
  void end_section() { section_ = nullptr; }

 private:
  object_file& file_;
  section_record* section_ = nullptr;
  byte_vector* contents_ = nullptr;
};

}  // namespace marlkit
