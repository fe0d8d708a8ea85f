// Verilog memory hex, for the memory loaders of simulators. It can be written, but neither read
// nor linked.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

class verilog_target : public target_vector {
 public:
  verilog_target();

  bool make_object(object_file& file) const override;
  bool write_object(object_file& file) const override;
  bool set_arch_mach(object_file& file, architecture arch, uint64_t mach) const override;
  bool set_section_contents(object_file& file, section_record& section, byte_span data,
                            uint64_t offset) const override;
  bool is_local_label_name(std::string_view) const override { return false; }
};

}  // namespace marlkit
