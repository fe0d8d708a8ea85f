// The line that describes an archive member, in the manner of a directory listing.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "objfile/core/object_file.h"

namespace marlkit {

// The name; when `verbose`, and the file is a member, after its mode, owner, size and date.
void print_arelt_descr(FILE* stream, const object_file& file, bool verbose);

// Ten characters, such as "-rwsr-xr-x".
std::string mode_string(mode_t mode);

}  // namespace marlkit
