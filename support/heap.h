// Tunes the C library's heap for short runs that allocate much and free little.
#pragma once

namespace marlkit {

// A large job otherwise spends most of its time taking page faults, 4 KiB at a time. This is only
// advice: where the host does not take it, nothing changes.
void prefer_huge_pages();

}  // namespace marlkit
