// The three output styles. Headings are printed; a symbol's line is appended to the caller's text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "objfile/core/object_file.h"
#include "objfile/elf/records.h"
#include "tools/yx/options.h"

namespace marlkit::yx {

struct extended_symbol_info : symbol_info_record {
  uint64_t size = 0;
  // Only for a symbol of an ELF file.
  const elf_sym_record* elf = nullptr;
  std::string_view section_name;

  bool is_undefined() const { return oxl_is_undefined_symclass(type); }
  bool is_stab() const { return type == '-'; }
};

class output_style {
 public:
  explicit output_style(const list_options& options) : options_(options) {}
  virtual ~output_style() = default;

  // To be called for each object before anything of it is printed.
  void set_print_width(const object_file& file);

  virtual void print_object_filename(std::string_view file) const = 0;
  virtual void print_archive_filename(std::string_view /*archive*/) const {}
  virtual void print_archive_member(std::string_view archive, std::string_view member) const = 0;
  virtual void print_symbol_filename(std::string& out, const object_file* archive,
                                     const object_file& file) const;
  virtual void print_symbol_info(std::string& out, const extended_symbol_info& info) const = 0;

 protected:
  bool is_wide() const { return print_width_ == 64; }
  void print_value(std::string& out, uint64_t value) const;
  // As many blanks as a value has digits.
  void print_no_value(std::string& out) const;
  void print_number(std::string& out, uint64_t value, int digits) const;

  const list_options& options_;

 private:
  int print_width_ = 0;  // in bits
};

std::unique_ptr<output_style> make_style(const list_options& options);

}  // namespace marlkit::yx
