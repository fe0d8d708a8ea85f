#include "linker/driver/executable_suffix.h"

#include "support/ascii.h"
#include "support/files.h"

namespace marlkit::vk {
namespace {

bool has_executable_suffix(std::string_view name) {
  std::string folded = lower_case(name);
  return folded.ends_with(".exe") || folded.ends_with(".dll");
}

bool write_copy(unique_file copy, std::string_view bytes, const std::string& name,
                diagnostics& messages) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), copy.get()) != bytes.size()) {
    messages.einfo("%P: Error writing file `%s'\n", name);
    return false;
  }
  if (!close_file(std::move(copy))) {
    messages.einfo("%P: Error closing file `%s'\n", name);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> executable_copy_name(const std::string& name) {
  if (has_executable_suffix(name))
    return std::nullopt;
  return name + ".exe";
}

bool copy_output(const std::string& name, const std::string& copy_name, diagnostics& messages) {
  std::optional<std::string> bytes = read_file(name);
  if (!bytes) {
    messages.einfo("%X%P: unable to open for source of copy `%s'\n", name);
    return false;
  }
  unique_file copy = open_file(copy_name, "w");
  if (!copy) {
    messages.einfo("%X%P: unable to open for destination of copy `%s'\n", copy_name);
    return false;
  }
  if (write_copy(std::move(copy), *bytes, copy_name, messages))
    return true;
  unlink_if_ordinary(copy_name);
  return false;
}

}  // namespace marlkit::vk
