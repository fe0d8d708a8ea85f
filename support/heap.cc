/*
 * Grows the heap once by a large padding, measures the growth by reading the break before and
 * after, and advises huge pages for the part past the first suitable boundary.
 */
#include "support/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "support/bytes.h"

namespace marlkit {
namespace {

constexpr int mebibyte = 1 << 20;
constexpr int huge_page_size = 2 * mebibyte;
constexpr int reserved_size = 256 * mebibyte;  // addresses only, until they are used
constexpr int largest_heap_block = 32 * mebibyte;
constexpr int usual_padding = 128 * 1024;
// A small job stays within ordinary pages, which are cheaper to clear.
constexpr int small_job_size = mebibyte / 4;

void extend_heap() {
  // Set before the malloc, so that its block comes from the heap, not a mapping of its own, and
  // the free keeps the padding.
  mallopt(M_MMAP_THRESHOLD, largest_heap_block);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_TOP_PAD, reserved_size);
  // Volatile, or the compiler could drop the malloc and free pair.
  void* volatile block = std::malloc(small_job_size);
  std::free(block);
  mallopt(M_TOP_PAD, usual_padding);
}

}  // namespace

void prefer_huge_pages() {
  char* const start = static_cast<char*>(sbrk(0));
  extend_heap();
  const auto address = reinterpret_cast<uintptr_t>(start);
  // With the break 4 KiB past a 2 MiB boundary, this is 2 MiB less 4 KiB.
  const uint64_t skipped = align_up(address + small_job_size, huge_page_size) - address;
  const uint64_t gained = static_cast<char*>(sbrk(0)) - start;
  if (gained > skipped)
    madvise(start + skipped, gained - skipped, MADV_HUGEPAGE);
}

}  // namespace marlkit
