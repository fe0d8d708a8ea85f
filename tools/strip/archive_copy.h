// Copies an archive: each member goes to a file in a temporary directory beside the output, and the
// new archive is put together from those.
#pragma once

#include "tools/strip/settings.h"

namespace marlkit::strip {

// Writes and closes the output. Whatever goes wrong is reported.
[[nodiscard]] bool copy_archive(copy_settings& settings, object_file& input,
                                unique_object_file output);

}  // namespace marlkit::strip
