#include "fuzz/targets/target.h"

#include <cerrno>
#include <cstdlib>

#include "support/files.h"
#include "support/format.h"
#include "support/program.h"

namespace marlkit::fuzz {

target choose_target(const std::vector<target>& targets, std::string_view name) {
  std::string names;
  for (const target& candidate : targets) {
    if (candidate.name == name)
      return candidate;
    format_to(names, " %s", candidate.name);
  }
  print_to(stderr, "The targets are:%s\n", names);
  std::exit(EXIT_FAILURE);
}

void give_up(std::string_view what) {
  print_to(stderr, "fuzz: %s: %s\n", what, xstrerror(errno));
  std::abort();
}

void write_file(const std::string& path, std::string_view contents) {
  unique_file stream = open_file(path, "wb");
  if (stream)
    put_to(stream.get(), contents);
  if (!stream || !close_file(std::move(stream)))
    give_up(path);
}

}  // namespace marlkit::fuzz
