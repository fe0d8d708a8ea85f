// The descriptor of an open object file, archive, archive member or image in memory.
// It owns its storage, its format's data and the arenas with its sections and symbols. Destroying
// it closes it without writing anything more; oxl_close completes a file being written.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "objfile/core/architecture.h"
#include "objfile/core/error.h"
#include "objfile/core/file_io.h"
#include "objfile/core/section.h"
#include "objfile/core/target_vector.h"
#include "support/arena.h"
#include "support/demangle.h"
#include "support/files.h"

namespace marlkit {

enum class io_direction { none, read, write, both };

inline constexpr object_flags HAS_RELOC = 0x1;
inline constexpr object_flags EXEC_P = 0x2;
inline constexpr object_flags HAS_LINENO = 0x4;
inline constexpr object_flags HAS_DEBUG = 0x8;
inline constexpr object_flags HAS_SYMS = 0x10;
inline constexpr object_flags HAS_LOCALS = 0x20;
inline constexpr object_flags DYNAMIC = 0x40;
inline constexpr object_flags WP_TEXT = 0x80;
inline constexpr object_flags D_PAGED = 0x100;
inline constexpr object_flags OXL_IS_RELAXABLE = 0x200;
inline constexpr object_flags TRADITIONAL_FORMAT = 0x400;
inline constexpr object_flags IN_MEMORY = 0x800;
inline constexpr object_flags HAS_LOAD_PAGE = 0x1000;
inline constexpr object_flags LINKER_CREATED = 0x2000;
inline constexpr object_flags DETERMINISTIC_OUTPUT = 0x4000;

// The base of what a format keeps for each file.
struct file_format_data {
  virtual ~file_format_data() = default;
};

using archive_header = std::array<char, 60>;

// What an archive says about one of its members.
struct archive_member_record {
  archive_header header{};
  uint64_t data_size = 0;
  uint64_t extra_size = 0;  // Name bytes between the header and the data.
  std::string name;
  uint64_t header_position = 0;  // In the archive that lists the member.
  uint64_t nested_position = 0;  // In a thin archive: the member's header in the archive named.
};

struct object_file {
  object_file(std::string_view name, io_direction initial_direction);
  object_file(const object_file&) = delete;
  object_file& operator=(const object_file&) = delete;
  ~object_file();

  // First, so that it outlives everything that points into it.
  marlkit::arena arena;
  // A file being read makes its sections all at once, but one being written makes them among its
  // other records. It keeps them apart, so that a walk over them in order reads memory in order.
  marlkit::arena output_section_arena;

  uint32_t id;
  std::string file_name;
  const target_vector* target = nullptr;
  bool target_is_default = false;           // Nobody named the target, so recognition may choose.
  std::optional<byte_order> assumed_order;  // A user's word on how the code is stored.

  std::unique_ptr<file_io_ops> io_ops;  // Null in a member that reads through its archive.
  io_direction direction;
  uint64_t position = 0;
  int64_t mod_time = 0;
  bool mod_time_set = false;

  object_format format = object_format::unknown;
  object_flags file_flags = 0;
  const arch_record* arch = &unknown_architecture;
  uint64_t start_address = 0;
  section_list sections;
  symbol_vector out_symbols;  // The symbols to write, or those that a link has read.
  uint32_t symbol_count = 0;
  uint32_t dynamic_symbol_count = 0;
  bool output_started = false;  // Contents have been written, so the layout is fixed.
  std::unique_ptr<file_format_data> format_data;

  // Of an archive.
  bool has_index = false;
  bool is_thin = false;

  // Of an archive member.
  const object_file* listing_archive = nullptr;  // The archive that handed it out.
  std::optional<archive_member_record> member_data;
  object_file* containing_archive = nullptr;  // Null for a thin archive's member: a file itself.
  uint64_t origin = 0;                        // Where its data lies in the host file.
  uint64_t proxy_origin = 0;                  // Behind its header in the archive that lists it.

  // Of a link's input.
  int link_pass = 0;
  bool hide_symbols = false;

  void* user_data = nullptr;

  // Whether any of the flags is set.
  bool has(object_flags mask) const { return (file_flags & mask) != 0; }
  bool is_readable() const {
    return direction == io_direction::read || direction == io_direction::both;
  }
  bool is_writable() const {
    return direction == io_direction::write || direction == io_direction::both;
  }
  // Where a section, its name and what the format keeps for it are made.
  marlkit::arena& section_arena() { return is_readable() ? arena : output_section_arena; }
  object_flavour flavour() const { return target->flavour; }
  bool is_elf() const { return flavour() == object_flavour::elf; }
  byte_order data_order() const { return target->data_order; }
  byte_order code_order() const { return assumed_order.value_or(data_order()); }
  byte_order header_order() const { return target->header_order; }
};

using unique_object_file = std::unique_ptr<object_file>;

// Each open operation gives null on failure.
[[nodiscard]] unique_object_file oxl_openr(const std::string& name, target_name target = {});
// An existing file is unlinked first, not overwritten.
[[nodiscard]] unique_object_file oxl_openw(const std::string& name, target_name target = {});
// By name or, when given, on a host descriptor. The mode is as for fopen.
[[nodiscard]] unique_object_file oxl_fopen(const std::string& name, target_name target,
                                           const char* mode, std::optional<int> descriptor = {});
[[nodiscard]] unique_object_file oxl_fdopenr(const std::string& name, target_name target,
                                             int descriptor);
// The stream is taken over only on success.
[[nodiscard]] unique_object_file oxl_openstreamr(const std::string& name, target_name target,
                                                 unique_file& stream);
[[nodiscard]] unique_object_file oxl_openr_iovec(const std::string& name, target_name target,
                                                 std::unique_ptr<file_io_ops> reader);
// An object without storage, of the template's target.
[[nodiscard]] unique_object_file oxl_create(std::string_view name,
                                            const object_file& template_file);
[[nodiscard]] unique_object_file _oxl_new_oxl_contained_in(object_file& archive,
                                                           std::string_view name);

// Writes the file's contents if it is an output, and closes it. When the contents cannot be
// written the pointer is left as it was; otherwise it ends up null.
[[nodiscard]] bool oxl_close(unique_object_file& file);
// Closes a file whose bytes the caller has written itself.
[[nodiscard]] bool oxl_close_all_done(unique_object_file file);

// Closes the host file only; it is reopened when next used.
[[nodiscard]] bool oxl_cache_close(object_file& file);
[[nodiscard]] bool oxl_cache_close_all();

// From oxl_create to an image being written, and from that to one being read.
[[nodiscard]] bool oxl_make_writable(object_file& file);
[[nodiscard]] bool oxl_make_readable(object_file& file);

// Forgets all that was read from the file, which must be recognised again before further use.
void _oxl_free_cached_info(object_file& file);

[[nodiscard]] bool oxl_set_format(object_file& file, object_format format);
[[nodiscard]] bool oxl_set_file_flags(object_file& file, object_flags flags);
[[nodiscard]] bool oxl_set_arch_mach(object_file& file, architecture arch, uint64_t mach);

// An address as 8 or 16 hexadecimal digits, by the file's address width.
void oxl_append_vma(const object_file& file, std::string& out, uint64_t value);
std::string oxl_sprintf_vma(const object_file& file, uint64_t value);

// Drops the target's leading character, and demangles what stands between any leading dots or
// dollars and any "@". Nothing when neither changed the name.
std::optional<std::string> oxl_demangle(const object_file* file, std::string_view name,
                                        demangling_style style = demangling_style::automatic);

// Whether the two files' byte orders agree or are unknown; reports when they do not.
[[nodiscard]] bool _oxl_generic_verify_endian_match(const object_file& input,
                                                    const object_file& output);

}  // namespace marlkit
