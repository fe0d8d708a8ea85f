// Files on disk, buffered, behind a process-wide cache that keeps at most ten of them open.
// A file opened by name is closed when it is the least recently used, and reopened on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objfile/core/file_io.h"
#include "support/files.h"

namespace marlkit {

inline constexpr size_t most_open_files = 10;

class host_file : public file_io_ops {
 public:
  // Null, with errno set, when the file cannot be opened. The mode is as for fopen.
  [[nodiscard]] static std::unique_ptr<host_file> open(std::string name, const char* mode);
  // A stream that cannot be found again by name, and so stays open.
  [[nodiscard]] static std::unique_ptr<host_file> adopt(unique_file stream);

  // Closes every open file; false when a close failed.
  [[nodiscard]] static bool close_all();

  ~host_file() override;

  bool reopen() override;
  std::optional<size_t> read(uint64_t position, mutable_byte_span buffer) override;
  bool write(uint64_t position, byte_span data) override;
  bool flush() override;
  bool close() override;
  std::optional<file_status> stat() override;
  std::optional<uint64_t> size() override;
  void* map(const map_request& request) override;

 private:
  // Bytes of the file held in memory.
  struct run {
    uint64_t start = 0;
    byte_vector bytes;

    uint64_t end() const { return start + bytes.size(); }
  };

  // The bytes read last. Its buffer stays while the file is open, and a read fills it without
  // clearing it first.
  struct window {
    uint64_t start = 0;
    size_t length = 0;
    size_t capacity = 0;
    std::unique_ptr<uint8_t[]> bytes;

    uint64_t end() const { return start + length; }
  };

  host_file() = default;

  static void make_room();
  bool attach(unique_file stream);
  int descriptor() const { return fileno(stream_.get()); }

  bool fill_window(uint64_t position);
  std::optional<size_t> read_directly(uint64_t position, mutable_byte_span buffer);
  run* run_for(uint64_t position, size_t count);
  void write_directly(uint64_t position, byte_span data);

  std::string name_;  // Empty when the file may not be reopened.
  bool writable_ = false;
  unique_file stream_;
  std::optional<uint64_t> size_;
  window window_;
  // Not yet written. A link fills several sections in turn, so each gets a run of its own.
  std::vector<run> pending_;
  uint64_t piped_ = 0;   // Bytes written to a file that cannot seek.
  int write_error_ = 0;  // The first failure, which every later write, flush and close repeats.
};

}  // namespace marlkit
