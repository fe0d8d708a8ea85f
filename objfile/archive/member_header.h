// The 60-byte text header in front of each archive member, and the magic in front of them all.
#pragma once

#include <concepts>

#include "objfile/core/object_file.h"
#include "support/format.h"

namespace marlkit {

inline constexpr std::string_view archive_magic = "!<arch>\n";
inline constexpr std::string_view thin_archive_magic = "!<thin>\n";
inline constexpr std::string_view old_archive_magic = "!<bout>\n";

inline constexpr size_t archive_header_size = std::tuple_size_v<archive_header>;
inline constexpr std::string_view header_trailer = "`\n";

// The names of the special members.
inline constexpr std::string_view index_name = "/";
inline constexpr std::string_view index64_name = "/SYM64/";
inline constexpr std::string_view bsd_index_name = "__.SYMDEF";
inline constexpr std::string_view long_names_name = "//";
inline constexpr std::string_view bsd_long_names_name = "ARFILENAMES/";
// Followed by a length: the name stands between the header and the data.
inline constexpr std::string_view trailing_name_prefix = "#1/";

// Each field is text, left-justified and padded with spaces.
struct header_field {
  size_t offset;
  size_t width;

  std::string_view of(const archive_header& header) const {
    return {header.data() + offset, width};
  }
  // A text that is too long is cut.
  void set(archive_header& header, std::string_view text) const;
  template <std::integral Number>
  void set_decimal(archive_header& header, Number value) const {
    set(header, format("%ld", value));
  }
};

inline constexpr header_field name_field{0, 16};
inline constexpr header_field date_field{16, 12};
inline constexpr header_field uid_field{28, 6};
inline constexpr header_field gid_field{34, 6};
inline constexpr header_field mode_field{40, 8};
inline constexpr header_field size_field{48, 10};
inline constexpr header_field trailer_field{58, 2};

// Members start at even positions.
constexpr uint64_t padded_to_even(uint64_t size) {
  return align_up(size, 2);
}

// Whether a name field holds that name and nothing but spaces.
bool is_padded_name(std::string_view field, std::string_view name);

// A header with that name and size; the other fields are blank.
archive_header make_archive_header(std::string_view name, uint64_t size);

// Reads the header at the archive's position, and leaves that at the member's data.
[[nodiscard]] std::optional<archive_member_record> _oxl_generic_read_ar_hdr(
    object_file& archive, std::string_view other_trailer = header_trailer);
// The same for the header at that position.
[[nodiscard]] std::optional<archive_member_record> read_header_at(object_file& archive,
                                                                  uint64_t position);

[[nodiscard]] bool write_archive_header(object_file& archive, const archive_header& header);

// After a failed read: sets the error unless the host's own is the reason.
void blame_contents(library_error code);

}  // namespace marlkit
