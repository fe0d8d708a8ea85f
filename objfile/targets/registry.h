// The targets of this kit, put together.
#pragma once

namespace marlkit {

// Registers them. Every program calls this before any other operation of the library.
void oxl_init();

}  // namespace marlkit
