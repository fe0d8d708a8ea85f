// One run of the dumper: opens each file, walks archives, and prints the dumps in their order.
#pragma once

#include <string>

#include "tools/dwarf/dwarf_dumper.h"
#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

class dumper {
 public:
  explicit dumper(dump_options options);

  // Returns the exit status.
  int run();

  // Recognises an open file or archive member, and dumps it.
  void display_oxl(object_file& file);

 private:
  void display_file(const std::string& name);
  void display_archive(object_file& archive);
  void dump_oxl(object_file& file);

  dump_run run_;
  dwarf_dump::dwarf_dumper dwarf_;
};

}  // namespace marlkit::vellox
