#include "tools/yx/styles.h"

#include "objfile/elf/constants.h"
#include "support/ascii.h"
#include "support/catalogue.h"
#include "tools/common/report.h"

namespace marlkit::yx {
namespace {

constexpr int stab_other_digits = 2;
constexpr int stab_desc_digits = 4;

std::string elf_type_word(unsigned type) {
  constexpr std::string_view words[] = {"NOTYPE", "OBJECT", "FUNC", "SECTION",
                                        "FILE",   "COMMON", "TLS"};
  constexpr unsigned first_os_type = 10;
  constexpr unsigned first_processor_type = 13;
  if (type < std::size(words))
    return std::string(words[type]);
  if (type >= first_processor_type)
    return format(tr("<processor specific>: %d"), type);
  return format(type >= first_os_type ? tr("<OS specific>: %d") : tr("<unknown>: %d"), type);
}

class bsd_style : public output_style {
 public:
  using output_style::output_style;

  void print_object_filename(std::string_view file) const override {
    if (options_.filename_per_file && !options_.filename_per_symbol)
      print("\n%s:\n", file);
  }

  void print_archive_filename(std::string_view archive) const override {
    if (options_.filename_per_file)
      print("\n%s:\n", archive);
  }

  void print_archive_member(std::string_view, std::string_view member) const override {
    if (!options_.filename_per_symbol)
      print("\n%s:\n", member);
  }

  void print_symbol_info(std::string& out, const extended_symbol_info& info) const override {
    if (info.is_undefined())
      print_no_value(out);
    else
      print_value_and_size(out, info);
    out += {' ', info.type, ' '};
    if (info.is_stab())
      print_stab_fields(out, info);
    out += info.name;
  }

 private:
  void print_value_and_size(std::string& out, const extended_symbol_info& info) const {
    const bool size_replaces_value = options_.sort_by_size && !options_.print_size;
    print_value(out, size_replaces_value ? info.size : info.value);
    if (options_.print_size && info.size != 0) {
      out += ' ';
      print_value(out, info.size);
    }
  }

  void print_stab_fields(std::string& out, const extended_symbol_info& info) const {
    print_number(out, static_cast<uint8_t>(info.stab_other), stab_other_digits);
    out += ' ';
    print_number(out, static_cast<uint16_t>(info.stab_desc), stab_desc_digits);
    format_to(out, " %5s ", info.stab_name);
  }
};

class sysv_style : public output_style {
 public:
  using output_style::output_style;

  void print_object_filename(std::string_view file) const override {
    print(options_.undefined_only ? tr("\n\nUndefined symbols from %s:\n\n")
                                  : tr("\n\nSymbols from %s:\n\n"),
          file);
    print_column_headers();
  }

  void print_archive_member(std::string_view archive, std::string_view member) const override {
    print(options_.undefined_only ? tr("\n\nUndefined symbols from %s[%s]:\n\n")
                                  : tr("\n\nSymbols from %s[%s]:\n\n"),
          archive, member);
    print_column_headers();
  }

  void print_symbol_info(std::string& out, const extended_symbol_info& info) const override {
    format_to(out, "%-20s|", info.name);
    if (info.is_undefined())
      print_no_value(out);
    else
      print_value(out, info.value);
    format_to(out, "|   %c  |", info.type);

    if (info.is_stab()) {
      format_to(out, "%18s|  ", info.stab_name);
      print_number(out, static_cast<uint16_t>(info.stab_desc), stab_desc_digits);
      out += "|     |";
      return;
    }
    format_to(out, "%18s|", info.elf ? elf_type_word(info.elf->type()) : "");
    if (info.size != 0)
      print_value(out, info.size);
    else
      print_no_value(out);
    format_to(out, "|     |%s", info.section_name);
  }

 private:
  void print_column_headers() const {
    if (is_wide())
      put(tr(
          "Name                  Value           Class        Type         Size             Line  Section\n\n"));
    else
      put(tr("Name                  Value   Class        Type         Size     Line  Section\n\n"));
  }
};

class posix_style : public output_style {
 public:
  using output_style::output_style;

  void print_object_filename(std::string_view file) const override {
    if (options_.filename_per_file && !options_.filename_per_symbol)
      print("%s:\n", file);
  }

  void print_archive_member(std::string_view archive, std::string_view member) const override {
    if (!options_.filename_per_symbol)
      print("%s[%s]:\n", archive, member);
  }

  void print_symbol_filename(std::string& out, const object_file* archive,
                             const object_file& file) const override {
    if (archive)
      format_to(out, "%s[%s]: ", archive->file_name, file.file_name);
    else
      format_to(out, "%s: ", file.file_name);
  }

  void print_symbol_info(std::string& out, const extended_symbol_info& info) const override {
    format_to(out, "%s %c ", info.name, info.type);
    if (info.is_undefined()) {
      out += "        ";
      return;
    }
    print_value(out, info.value);
    out += ' ';
    if (info.size != 0)
      print_value(out, info.size);
  }
};

}  // namespace

void output_style::set_print_width(const object_file& file) {
  const std::string_view name = file.target->name;
  print_width_ = file.target->arch_size().value_or(contains(name, "64") || name == "mmo" ? 64 : 32);
}

void output_style::print_symbol_filename(std::string& out, const object_file* archive,
                                         const object_file& file) const {
  if (archive)
    format_to(out, "%s:", archive->file_name);
  format_to(out, "%s:", file.file_name);
}

void output_style::print_value(std::string& out, uint64_t value) const {
  if (print_width_ != 32 && print_width_ != 64)
    fatal("Print width has not been initialized (%d)", print_width_);
  print_number(out, value, print_width_ / 4);
}

void output_style::print_no_value(std::string& out) const {
  out.append(print_width_ / 4, ' ');
}

void output_style::print_number(std::string& out, uint64_t value, int digits) const {
  switch (options_.print_radix) {
    case radix::hexadecimal: append_hex(out, value, digits); break;
    case radix::octal: format_to(out, "%0*lo", digits, value); break;
    case radix::decimal: format_to(out, "%0*ld", digits, static_cast<int64_t>(value)); break;
  }
}

std::unique_ptr<output_style> make_style(const list_options& options) {
  switch (options.format) {
    case output_format::sysv: return std::make_unique<sysv_style>(options);
    case output_format::posix: return std::make_unique<posix_style>(options);
    default: return std::make_unique<bsd_style>(options);
  }
}

}  // namespace marlkit::yx
