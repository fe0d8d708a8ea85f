/*
 * Reads and writes disk files by position, through one read window and several pending write runs
 * for each file. Open files stand in open_files: attach() adds one, reopen() moves it to the back,
 * and close() takes it out, so make_room() finds the least recently used in front. A write empties
 * the window and a read flushes the runs first, so neither buffer can hide the other's bytes.
 * Callers must call reopen() before an access, since the descriptor is gone after a close.
 */
#include "objfile/core/host_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace marlkit {
namespace {

// Most objects fit one window, and so cost one read.
constexpr size_t window_size = 64 * 1024;
constexpr size_t page_size = 4096;
// Transfers from this size up gain nothing by a buffer.
constexpr size_t direct_transfer_size = window_size / 2;
constexpr size_t largest_read = 8 * 1024 * 1024;
// A run below this size still takes more bytes, so it may end somewhat above it.
constexpr size_t largest_run = 256 * 1024;
constexpr size_t most_runs = 8;

// The least recently used comes first.
std::vector<host_file*> open_files;

}  // namespace

std::unique_ptr<host_file> host_file::open(std::string name, const char* mode) {
  std::unique_ptr<host_file> file(new host_file);
  file->name_ = std::move(name);
  file->writable_ = std::string_view(mode) != "r";
  // Room is made before the file is opened, so that the new descriptor does not come on top of a
  // full cache.
  make_room();
  return file->attach(open_file(file->name_, mode)) ? std::move(file) : nullptr;
}

std::unique_ptr<host_file> host_file::adopt(unique_file stream) {
  std::unique_ptr<host_file> file(new host_file);
  make_room();
  return file->attach(std::move(stream)) ? std::move(file) : nullptr;
}

bool host_file::close_all() {
  bool all_closed = true;
  // close() removes the file from the list, which is what ends this loop.
  while (!open_files.empty())
    all_closed &= open_files.back()->close();
  return all_closed;
}

host_file::~host_file() {
  // A failed open() destroys the new object on its way out, and the caller still needs the errno
  // of that failure.
  const int saved = errno;
  host_file::close();
  errno = saved;
}

void host_file::make_room() {
  if (open_files.size() < most_open_files)
    return;
  // Files without a name are passed over, as they could not be reopened. If there are no others,
  // nothing is closed.
  const auto oldest =
      std::ranges::find_if(open_files, [](const host_file* file) { return !file->name_.empty(); });
  // A write that fails here is remembered by its own file.
  if (oldest != open_files.end())
    (*oldest)->close();
}

bool host_file::attach(unique_file stream) {
  if (!stream)
    return false;
  stream_ = std::move(stream);
  open_files.push_back(this);
  const std::optional<file_status> status = stat();
  // Only a regular file has a size to go by. The value outlives close(), so size() can answer
  // without reopening.
  size_ =
      status && S_ISREG(status->st_mode) ? std::optional<uint64_t>(status->st_size) : std::nullopt;
  return true;
}

bool host_file::reopen() {
  if (stream_) {
    if (open_files.back() != this) {
      std::erase(open_files, this);
      open_files.push_back(this);
    }
    return true;
  }
  make_room();
  // A writable file comes back with "r+", whatever its first mode was: "w" would empty it.
  return attach(open_file(name_, writable_ ? "r+" : "r"));
}

std::optional<size_t> host_file::read(uint64_t position, mutable_byte_span buffer) {
  // pread sees only what has reached the file, so pending bytes go out first.
  if (!pending_.empty() && !flush())
    return std::nullopt;
  if (buffer.size() >= direct_transfer_size)
    return read_directly(position, buffer);

  const bool in_window = position >= window_.start && position + buffer.size() <= window_.end();
  if (!in_window && !fill_window(position))
    return std::nullopt;
  // The start is never above position here, and a position past the end gives an empty span and a
  // count of 0.
  const byte_span held = byte_span(window_.bytes.get(), window_.length)
                             .subspan(std::min(position, window_.end()) - window_.start);
  const size_t count = std::min(buffer.size(), held.size());
  std::copy_n(held.data(), count, buffer.data());
  return count;
}

bool host_file::fill_window(uint64_t position) {
  const uint64_t size = size_.value_or(UINT64_MAX);
  // A file that fits the window is read from 0. Otherwise the start is rounded down to a page: in
  // a file of 100000 bytes, position 70000 gives start 69632 and 30368 bytes wanted. Rounding adds
  // at most 4095 bytes to a request below 32768, so a full window always covers it.
  window_.start = size <= window_size ? 0 : position / page_size * page_size;
  const size_t wanted = std::min<uint64_t>(window_size, size - std::min(size, window_.start));
  if (wanted > window_.capacity) {
    window_.bytes = std::make_unique_for_overwrite<uint8_t[]>(wanted);
    window_.capacity = wanted;
  }
  const std::optional<size_t> count = read_directly(window_.start, {window_.bytes.get(), wanted});
  // After a failure the length is 0, so that the old bytes are not taken for those at the new
  // start.
  window_.length = count.value_or(0);
  return count.has_value();
}

std::optional<size_t> host_file::read_directly(uint64_t position, mutable_byte_span buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    // pread may return less than asked, so the loop goes on until the buffer is full or a count of
    // 0 marks the end.
    const ssize_t count =
        pread(descriptor(), buffer.data() + done, std::min(buffer.size() - done, largest_read),
              static_cast<off_t>(position + done));
    if (count == 0)
      break;
    if (count > 0)
      done += count;
    else if (errno != EINTR)
      return std::nullopt;
  }
  return done;
}

bool host_file::write(uint64_t position, byte_span data) {
  window_.length = 0;
  if (run* buffered = run_for(position, data.size())) {
    // For a new or adjoining run this changes nothing; after a gap it adds the padding.
    buffered->bytes.resize(position - buffered->start);
    buffered->bytes.insert(buffered->bytes.end(), data.begin(), data.end());
  } else {
    write_directly(position, data);
  }
  // Buffered bytes count at once. This must follow run_for(), which compares the ends of runs with
  // the old size.
  if (size_)
    size_ = std::max(*size_, position + data.size());
  return write_error_ == 0;
}

// The run that the bytes continue, or a new one. Null, with nothing left pending, when they are
// better written directly.
host_file::run* host_file::run_for(uint64_t position, size_t count) {
  const auto overlaps = [&](const run& r) {
    return position < r.end() && r.start < position + count;
  };
  if (count >= direct_transfer_size) {
    // Older pending bytes must go out first, or a later flush would write them over the direct
    // ones.
    flush();
    return nullptr;
  }
  if (std::ranges::any_of(pending_, overlaps))
    flush();

  // If the file and a run both end at 1000, a write at 1016 joins the run behind 16 zeros. No
  // other run can lie in that gap, since size_ covers pending bytes too.
  for (run& r : pending_) {
    // A gap may be filled with zeros only where the file has no bytes yet.
    const bool skips_padding =
        r.end() == size_ && position > r.end() && position - r.end() < page_size;
    if ((position == r.end() || skips_padding) && r.bytes.size() < largest_run)
      return &r;
  }
  if (pending_.size() == most_runs)
    flush();
  return &pending_.emplace_back(run{.start = position});
}

void host_file::write_directly(uint64_t position, byte_span data) {
  while (!data.empty() && write_error_ == 0) {
    ssize_t count = pwrite(descriptor(), data.data(), data.size(), static_cast<off_t>(position));
    // A pipe refuses pwrite, but a plain write does the same when the position is exactly the next
    // byte. Any other position leaves ESPIPE as the error.
    if (count < 0 && errno == ESPIPE && position == piped_) {
      count = ::write(descriptor(), data.data(), data.size());
      piped_ += std::max<ssize_t>(count, 0);
    }
    if (count >= 0) {
      data = data.subspan(count);
      position += count;
    } else if (errno != EINTR) {
      write_error_ = errno;
    }
  }
}

bool host_file::flush() {
  for (const run& r : pending_)
    write_directly(r.start, r.bytes);
  // The runs are dropped even after a failure; the error is what remains of them.
  pending_.clear();
  if (write_error_ != 0)
    errno = write_error_;
  return write_error_ == 0;
}

bool host_file::close() {
  if (stream_) {
    // The runs need the descriptor, so they go out before the stream is closed.
    flush();
    std::erase(open_files, this);
    window_ = {};
    if (std::fclose(stream_.release()) != 0 && write_error_ == 0)
      write_error_ = errno;
  }
  // No runs are left by now. This call returns the remembered error, also for a file that the
  // cache closed earlier.
  return flush();
}

std::optional<file_status> host_file::stat() {
  file_status status{};
  // Pending bytes must be in the file for fstat to count them.
  if (!flush() || fstat(descriptor(), &status) != 0)
    return std::nullopt;
  return status;
}

std::optional<uint64_t> host_file::size() {
  return size_;
}

void* host_file::map(const map_request& request) {
  if (!flush())
    return MAP_FAILED;
  return mmap(request.address, request.length, request.protection, request.flags, descriptor(),
              request.offset);
}

}  // namespace marlkit
