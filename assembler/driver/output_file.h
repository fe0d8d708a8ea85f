// The object file that an assembly writes. However the process ends, the file is then either
// complete or gone.
#pragma once

#include "assembler/diagnostics.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"

namespace marlkit::qs {

// Must live until the process exits.
class output_file {
 public:
  // Every failure is fatal.
  output_file(const options& settings, diagnostics& diag);
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  object_file& object() { return *object_; }

  // The file is to be completed at exit, not removed.
  void keep() { kept_ = true; }

 private:
  void close();

  const std::string& name_;
  diagnostics& diag_;
  unique_object_file object_;
  bool kept_ = false;
};

}  // namespace marlkit::qs
