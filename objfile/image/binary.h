// The raw image. Any file reads as one section of data; an output is its loaded sections, each at
// the distance from the lowest that their load addresses give.
#pragma once

#include "objfile/core/object_file.h"
#include "objfile/link/generic_target.h"

namespace marlkit {

class binary_target : public generic_target {
 public:
  binary_target();

  bool recognise_object(object_file& file) const override;
  bool make_object(object_file&) const override { return true; }
  bool write_object(object_file&) const override { return true; }
  bool make_archive(object_file&) const override {
    return oxl_fail(library_error::invalid_operation);
  }
  bool set_section_contents(object_file& file, section_record& section, byte_span data,
                            uint64_t offset) const override;
  std::optional<symbol_vector> canonicalize_symtab(object_file& file) const override;
  void print_symbol(object_file&, std::string&, const symbol_record&,
                    symbol_print_style) const override {}
};

}  // namespace marlkit
