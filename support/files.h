// Host files by name and as streams. A failure leaves its reason in errno.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace marlkit {

struct file_closer {
  void operator()(FILE* stream) const { std::fclose(stream); }
};
using unique_file = std::unique_ptr<FILE, file_closer>;

// The stream is closed on exec.
[[nodiscard]] unique_file open_file(const std::string& path, const char* mode);

// Closes a written stream; false when any write to it, or the close, failed.
[[nodiscard]] bool close_file(unique_file stream);

// All that is left of the stream, or all of the file.
[[nodiscard]] std::optional<std::string> read_stream(FILE* stream);
[[nodiscard]] std::optional<std::string> read_file(const std::string& path);

// Removes an ordinary file or a symbolic link, never a device or a directory.
bool unlink_if_ordinary(const std::string& path);

// Creates an empty file in TMPDIR, TMP, TEMP or the system's directory and returns its name.
[[nodiscard]] std::optional<std::string> make_temp_file();
// The same with the name `pattern`, whose last six characters, "XXXXXX", are made unique.
[[nodiscard]] std::optional<std::string> make_temp_file(std::string pattern);

// The largest ordinary file that this process may write, when a limit is set on it.
std::optional<uint64_t> largest_writable_file();

bool is_directory(const std::string& path);
bool is_ordinary_file(const std::string& path);

// Which file a name leads to: two names lead to one file when their identities are equal.
struct file_identity {
  uint64_t device = 0;
  uint64_t inode = 0;

  bool operator==(const file_identity&) const = default;
};
// None when the name leads to nothing.
std::optional<file_identity> identity_of(const std::string& path);
// The same for an ordinary file only.
std::optional<file_identity> ordinary_file_identity(const std::string& path);

// Whether both names exist and lead to one file.
bool is_same_file(const std::string& a, const std::string& b);
// Whether writing `output` would replace what the ordinary file `input` holds. A device or a pipe
// may be read and written at once.
bool would_overwrite(const std::string& output, const std::string& input);

// A file about to be written, or being written, against which many inputs are checked: its name
// is looked up once, so the file must not be made anew while the checks go on.
class written_file {
 public:
  explicit written_file(const std::string& path) : identity_(identity_of(path)) {}

  // As would_overwrite.
  bool would_overwrite(const std::string& input) const {
    return identity_ && ordinary_file_identity(input) == identity_;
  }
  // The same for an input whose ordinary_file_identity is known, so that one lookup of its name
  // serves the checks against several written files.
  bool would_overwrite(const std::optional<file_identity>& input) const {
    return identity_ && input == identity_;
  }

  // Whether the name led to a file when it was looked up.
  bool found() const { return identity_.has_value(); }

 private:
  std::optional<file_identity> identity_;
};

}  // namespace marlkit
