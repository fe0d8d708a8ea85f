# What the programs say about themselves and where they look for their files.
# Each value reaches the code through support/settings.h.

set(KIT_PACKAGE "ZEP Marlkit" CACHE STRING "Package name in version lines")
set(KIT_VERSION "2.20.51.20100213" CACHE STRING "Version number")
set(KIT_TRIPLET "rx-quillworks-elf" CACHE STRING "Target triplet")
set(KIT_BUG_ADDRESS "<bugs@quillworks.example>" CACHE STRING "Where bugs are reported")
set(KIT_COPYRIGHT "Copyright (C) Quillworks." CACHE STRING "First notice line")
set(KIT_WARRANTY "This program comes with no warranty." CACHE STRING "Second notice line")

set(KIT_PREFIX "/quill" CACHE STRING "Installation directory built into the programs")
set(KIT_LOCALE_DIRECTORY "${KIT_PREFIX}/share/x86_64/locale" CACHE STRING "Message catalogues")
set(KIT_DEBUG_DIRECTORY "${KIT_PREFIX}/lib/debug" CACHE STRING "Separate debugging files")

configure_file(support/settings.h.in generated/support/settings.h @ONLY)
