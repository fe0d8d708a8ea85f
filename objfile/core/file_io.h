// The bytes of an object_file. Positions count from the file's own start, which for an archive
// member lies inside the archive. The storage behind them is a file_io_ops, owned by the file.
#pragma once

#include <sys/stat.h>

#include <optional>

#include "support/bytes.h"

namespace marlkit {

struct object_file;

using file_status = struct stat;

struct map_request {
  void* address;
  size_t length;
  int protection;
  int flags;
  int64_t offset;
};

// A failure leaves its reason in errno.
class file_io_ops {
 public:
  virtual ~file_io_ops() = default;

  // Called before each access, for storage that may have been closed in between.
  virtual bool reopen() { return true; }
  // The count read, which is short only at the end; nothing on an error.
  virtual std::optional<size_t> read(uint64_t position, mutable_byte_span buffer) = 0;
  virtual bool write(uint64_t /*position*/, byte_span /*data*/) { return false; }
  virtual bool flush() { return true; }
  virtual bool close() { return true; }
  virtual std::optional<file_status> stat() = 0;
  // Nothing when the storage cannot tell. Closed storage tells the size that it had when it was
  // last open.
  virtual std::optional<uint64_t> size() = 0;
  virtual void* map(const map_request& request);
};

// The bytes of an IN_MEMORY file.
class memory_image : public file_io_ops {
 public:
  memory_image() = default;
  explicit memory_image(byte_vector bytes) : buffer(std::move(bytes)) {}

  std::optional<size_t> read(uint64_t position, mutable_byte_span into) override;
  bool write(uint64_t position, byte_span data) override;
  std::optional<file_status> stat() override;
  std::optional<uint64_t> size() override { return buffer.size(); }

  byte_vector buffer;
};

// The base of a caller's own read-only storage, which supplies read() and perhaps the rest.
class reader_record : public file_io_ops {
 public:
  std::optional<file_status> stat() override { return file_status{}; }
  std::optional<uint64_t> size() override { return std::nullopt; }
};

enum class seek_origin { start, current };

[[nodiscard]] bool oxl_seek(object_file& file, int64_t offset,
                            seek_origin origin = seek_origin::start);
uint64_t oxl_tell(const object_file& file);

// The count read. When it is short, the error is "File truncated" or a system call's.
[[nodiscard]] size_t oxl_bread(object_file& file, mutable_byte_span buffer);
// Writing is buffered: a failure may show only at a later write, the flush or the close.
[[nodiscard]] bool oxl_bwrite(object_file& file, byte_span data);
[[nodiscard]] bool oxl_flush(object_file& file);

// Seek, then read or write all of it.
[[nodiscard]] bool oxl_read_at(object_file& file, uint64_t position, mutable_byte_span buffer);
[[nodiscard]] bool oxl_write_at(object_file& file, uint64_t position, byte_span data);

// Whether the file (of a member: the member) holds these bytes; else "File truncated".
[[nodiscard]] bool oxl_file_holds(object_file& file, uint64_t position, uint64_t count);

// For a count that comes from the file: it is checked before anything is allocated.
[[nodiscard]] std::optional<byte_vector> oxl_read_block(object_file& file, uint64_t position,
                                                        uint64_t count);
// The same, into the file's arena, with a NUL behind the last byte.
[[nodiscard]] std::optional<mutable_byte_span> oxl_read_into_arena(object_file& file,
                                                                   uint64_t position,
                                                                   uint64_t count);

// Of a member of an ordinary archive these describe the archive.
[[nodiscard]] std::optional<file_status> oxl_stat(object_file& file);
int64_t oxl_get_mtime(object_file& file);
void* oxl_mmap(object_file& file, const map_request& request);

// The number of bytes in the file or member; 0 when that cannot be told.
uint64_t oxl_get_size(object_file& file);

}  // namespace marlkit
