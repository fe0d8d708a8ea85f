// The file names, line numbers (-l) and source text (-S) shown within one file's disassembly.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/string_map.h"
#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

class source_printer {
 public:
  explicit source_printer(const dump_job& job) : job_(job) {}

  // Appends whatever is new about the source of the code at `offset`.
  void show_line(std::string& out, section_record& section, uint64_t offset);

 private:
  struct print_file_entry {
    std::string contents;
    std::vector<std::string_view> lines;  // into `contents`, without their ends
    unsigned last_line = 0;               // 0 until something has been printed
  };

  static std::unique_ptr<print_file_entry> try_print_file_open(const std::string& path);
  std::string_view relocated_name(std::string_view file_name);
  print_file_entry* find_source(std::string_view file_name);
  void show_source(std::string& out, print_file_entry& source, unsigned line) const;

  const dump_job& job_;
  string_map<std::unique_ptr<print_file_entry>> print_files_;  // null for an unreadable file
  std::string relocated_name_;
  std::string prev_functionname_;
  unsigned prev_line_ = ~0u;
};

}  // namespace marlkit::vellox
