// What every printer is given: the run that it is part of, and the file being dumped.
#pragma once

#include <string>
#include <string_view>

#include "objfile/core/object_file.h"
#include "support/string_map.h"
#include "tools/vellox/options.h"

namespace marlkit::vellox {

// The options, and what is learnt over all files.
class dump_run {
 public:
  explicit dump_run(dump_options given);

  // Whether -j lets the section through.
  bool process_section_p(const section_record& section);
  // Complains if no file had any of the sections named by -j.
  void check_sections_seen();

  // Reports the library's last error, and makes the run fail.
  void nonfatal(std::string_view file_name);

  const dump_options options;
  int exit_status = 0;

 private:
  string_set only_names_;
  bool saw_named_section_ = false;
};

// One recognised file, with the symbol tables that the options call for.
struct dump_job {
  dump_run& run;
  const dump_options& options;
  object_file& file;
  symbol_vector syms;
  symbol_vector dynsyms;
  symbol_vector synthsyms;

  // Appends a symbol's name, demangled if that was asked for.
  void print_symname(std::string& out, const symbol_record& symbol) const;
  // The whole section. A failure is reported, and the section is to be skipped.
  [[nodiscard]] std::optional<byte_vector> read_section(section_record& section) const;
  // A failure to read these is fatal.
  reloc_vector read_relocs(section_record& section) const;
  reloc_vector read_dynamic_relocs() const;
};

}  // namespace marlkit::vellox
