/*
 * Reads, writes and measures an object_file through the storage behind it, which for an archive
 * member is the archive's. The position lives in the object_file: oxl_seek sets it, and oxl_bread
 * and oxl_bwrite add file.origin to it, pass the sum to the storage and then advance it by what
 * was moved. Reads of a member are cut at its recorded size. The block readers ask oxl_file_holds
 * before they allocate, so that a wrong count is refused early where the size is known.
 */
#include "objfile/core/file_io.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>

#include "objfile/core/object_file.h"

namespace marlkit {
namespace {

// The storage behind a file or member, which may have been closed meanwhile.
file_io_ops* storage_behind(object_file& file) {
  file_io_ops* storage = (file.containing_archive ? *file.containing_archive : file).io_ops.get();
  return storage ? storage : oxl_fail(library_error::invalid_operation, nullptr);
}

// The same, open and ready.
file_io_ops* storage_of(object_file& file) {
  file_io_ops* storage = storage_behind(file);
  if (!storage)
    return nullptr;
  if (!storage->reopen()) {
    oxl_set_error(library_error::system_call);
    oxl_report("reopening %B: %s\n", file, oxl_errmsg());
    return nullptr;
  }
  return storage;
}

// Nothing but its header bounds a member: the storage goes on with the next one.
uint64_t bounded_by_member(const object_file& file, uint64_t position, uint64_t count) {
  if (!file.containing_archive || !file.member_data)
    return count;
  // The inner min keeps the subtraction from wrapping. In a member of 100 bytes, position 90 and
  // count 20 give 10, and position 120 gives 0.
  const uint64_t size = file.member_data->data_size;
  return std::min(count, size - std::min(size, position));
}

// A link asks for the sizes of inputs that the cache of open files has closed, and the storage
// knows them still: reopening a file only to ask would cost three system calls.
std::optional<uint64_t> known_size(object_file& file) {
  file_io_ops* storage = storage_behind(file);
  // Missing storage counts as 0 bytes, while storage that cannot tell gives nothing, which
  // oxl_file_holds lets pass.
  const std::optional<uint64_t> size = storage ? storage->size() : 0;
  if (!size)
    return std::nullopt;
  // A member may claim more than its archive has left: with 1000 bytes of storage, origin 900 and
  // a member size of 200, the answer is 100.
  return bounded_by_member(file, 0, *size - std::min(*size, file.origin));
}

bool seek_in_memory(object_file& file, uint64_t position) {
  // The cast is unchecked: IN_MEMORY must be set only on a file whose own io_ops is a
  // memory_image.
  byte_vector& image = static_cast<memory_image&>(*file.io_ops).buffer;
  // With an image of 10 bytes, a seek to 20 grows a writable one to 20. Any other stops at
  // position 10 and fails.
  if (position > image.size() && file.is_writable())
    image.resize(position);
  file.position = std::min<uint64_t>(position, image.size());
  return file.position == position || oxl_fail(library_error::file_truncated);
}

}  // namespace

void* file_io_ops::map(const map_request&) {
  return MAP_FAILED;
}

std::optional<size_t> memory_image::read(uint64_t position, mutable_byte_span into) {
  // A position past the end leaves an empty rest, so the read returns 0 and not an error.
  const byte_span rest = byte_span(buffer).subspan(std::min<uint64_t>(position, buffer.size()));
  const size_t count = std::min(into.size(), rest.size());
  std::ranges::copy(rest.first(count), into.begin());
  return count;
}

bool memory_image::write(uint64_t position, byte_span data) {
  // The image grows to the end of the write and never shrinks: 4 bytes at position 8 of a 10-byte
  // image make it 12.
  buffer.resize(std::max<uint64_t>(buffer.size(), position + data.size()));
  std::ranges::copy(data, buffer.data() + position);
  return true;
}

std::optional<file_status> memory_image::stat() {
  // The fields besides the size stay zero, so the modification time reads as 0.
  file_status status{};
  status.st_size = static_cast<off_t>(buffer.size());
  return status;
}

bool oxl_seek(object_file& file, int64_t offset, seek_origin origin) {
  // The unsigned sum wraps, so a negative offset works: from 100, an offset of -30 gives 70, while
  // -130 gives a value that is negative when read as signed, and is refused below.
  const uint64_t position = (origin == seek_origin::current ? file.position : 0) + offset;
  if (static_cast<int64_t>(position) < 0)
    return oxl_fail(library_error::file_truncated);
  if (file.has(IN_MEMORY))
    return seek_in_memory(file, position);
  // The end is not checked here. A seek beyond it succeeds, and the next read comes out short.
  file.position = position;
  return true;
}

uint64_t oxl_tell(const object_file& file) {
  return file.position;
}

size_t oxl_bread(object_file& file, mutable_byte_span buffer) {
  // An empty buffer returns 0 without opening the storage or setting an error.
  file_io_ops* storage = buffer.empty() ? nullptr : storage_of(file);
  if (!storage)
    return 0;
  const std::optional<size_t> count =
      storage->read(file.origin + file.position,
                    buffer.first(bounded_by_member(file, file.position, buffer.size())));
  if (!count)
    return oxl_fail(library_error::system_call, size_t{0});
  // The comparison is with the whole buffer, so a read cut at the end of a member is reported as
  // truncated too.
  if (*count < buffer.size())
    oxl_set_error(library_error::file_truncated);
  file.position += *count;
  return *count;
}

bool oxl_bwrite(object_file& file, byte_span data) {
  if (data.empty())
    return true;
  file_io_ops* storage = storage_of(file);
  if (!storage || !storage->write(file.origin + file.position, data)) {
    errno = ENOSPC;
    return oxl_fail(library_error::system_call);
  }
  file.position += data.size();
  return true;
}

bool oxl_flush(object_file& file) {
  // A file without storage has nothing to flush, which counts as success.
  return !file.io_ops || file.io_ops->flush() || oxl_fail(library_error::system_call);
}

bool oxl_read_at(object_file& file, uint64_t position, mutable_byte_span buffer) {
  return oxl_seek(file, static_cast<int64_t>(position)) && oxl_bread(file, buffer) == buffer.size();
}

bool oxl_write_at(object_file& file, uint64_t position, byte_span data) {
  return oxl_seek(file, static_cast<int64_t>(position)) && oxl_bwrite(file, data);
}

bool oxl_file_holds(object_file& file, uint64_t position, uint64_t count) {
  if (count == 0)
    return true;
  const std::optional<uint64_t> size = known_size(file);
  // When the size is unknown the range passes, and a short read has to show the truncation.
  return !size || range_within(position, count, *size) || oxl_fail(library_error::file_truncated);
}

std::optional<byte_vector> oxl_read_block(object_file& file, uint64_t position, uint64_t count) {
  if (!oxl_file_holds(file, position, count))
    return std::nullopt;
  byte_vector block(count);
  if (!oxl_read_at(file, position, block))
    return std::nullopt;
  return block;
}

std::optional<mutable_byte_span> oxl_read_into_arena(object_file& file, uint64_t position,
                                                     uint64_t count) {
  if (!oxl_file_holds(file, position, count))
    return std::nullopt;
  // The extra byte is for the NUL, which lies outside the returned span.
  auto* start = static_cast<uint8_t*>(file.arena.allocate(count + 1, 1));
  start[count] = 0;
  const mutable_byte_span block(start, count);
  if (!oxl_read_at(file, position, block))
    return std::nullopt;
  return block;
}

std::optional<file_status> oxl_stat(object_file& file) {
  file_io_ops* storage = storage_of(file);
  const std::optional<file_status> status = storage ? storage->stat() : std::nullopt;
  // Without storage, storage_of has already set the error, which stays.
  if (storage && !status)
    oxl_set_error(library_error::system_call);
  return status;
}

int64_t oxl_get_mtime(object_file& file) {
  // The flag is not set here, so the storage is asked again at each call until something else sets
  // it. A failed stat gives 0.
  if (!file.mod_time_set)
    file.mod_time = oxl_stat(file).value_or(file_status{}).st_mtime;
  return file.mod_time;
}

void* oxl_mmap(object_file& file, const map_request& request) {
  // The request is passed on unchanged: for a member, its offset counts from the start of the
  // archive's storage.
  file_io_ops* storage = storage_of(file);
  void* address = storage ? storage->map(request) : MAP_FAILED;
  if (address == MAP_FAILED)
    oxl_set_error(library_error::system_call);
  return address;
}

uint64_t oxl_get_size(object_file& file) {
  return known_size(file).value_or(0);
}

}  // namespace marlkit
