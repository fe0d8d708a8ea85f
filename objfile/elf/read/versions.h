// Reading a file's version definitions and version needs into its ELF record.
#pragma once

namespace marlkit {

struct object_file;

// A link gives a shared object one more version, named after the object itself.
enum class default_version { none, add };

// On failure the table that was being read is left empty.
[[nodiscard]] bool _oxl_elf_slurp_version_tables(object_file& file, default_version imported);

// Reads the tables when the file has some that are not read yet.
[[nodiscard]] bool ensure_version_tables(object_file& file);

}  // namespace marlkit
