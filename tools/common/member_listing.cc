/*
 * Formats a member's description from the status that the library finds for it.
 * `print_arelt_descr` joins the mode from `mode_string`, the numeric owner and group, the size and
 * the date, and ends with the name, which is all that remains when no status is to be had.
 */
#include "tools/common/member_listing.h"

#include <sys/stat.h>

#include <ctime>

#include "objfile/archive/archive.h"
#include "support/ascii.h"
#include "support/format.h"

namespace marlkit {
namespace {

char type_letter(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFDIR: return 'd';
    case S_IFLNK: return 'l';
    case S_IFBLK: return 'b';
    case S_IFCHR: return 'c';
    case S_IFSOCK: return 's';
    case S_IFIFO: return 'p';
    default: return '-';
  }
}

// The bits of the owner, the group or the others. A special bit shows in the place of the "x".
struct permission_class {
  mode_t read;
  mode_t write;
  mode_t execute;
  mode_t special;
  char special_letter;
};

// The order is that of the text: owner, group, others.
constexpr permission_class permission_classes[] = {
    {S_IRUSR, S_IWUSR, S_IXUSR, S_ISUID, 's'},
    {S_IRGRP, S_IWGRP, S_IXGRP, S_ISGID, 's'},
    {S_IROTH, S_IWOTH, S_IXOTH, S_ISVTX, 't'},
};

// "Feb 13 09:05 2010", whatever the locale.
std::string date_text(time_t when) {
  constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  constexpr int64_t first_year = 1900;
  tm local{};
  // A time that cannot be converted leaves all fields zero and prints as "Jan  0 00:00 1900". The
  // month must stay within 0 to 11, since it indexes the table.
  if (!localtime_r(&when, &local))
    local = {};
  return format("%s %2d %02d:%02d %.4s", months[local.tm_mon], local.tm_mday, local.tm_hour,
                local.tm_min, std::to_string(first_year + local.tm_year));
}

}  // namespace

void print_arelt_descr(FILE* stream, const object_file& file, bool verbose) {
  const std::optional<file_status> status =
      verbose ? oxl_generic_stat_arch_elt(file) : std::nullopt;
  if (status) {
    // `substr(1)` drops the type letter, so "-rw-r--r--" is shown as "rw-r--r--".
    print_to(stream, "%s %ld/%ld %6ld %s ", mode_string(status->st_mode).substr(1),
             int64_t{status->st_uid}, int64_t{status->st_gid}, status->st_size,
             date_text(status->st_mtime));
  }
  print_to(stream, "%s\n", file.file_name);
}

std::string mode_string(mode_t mode) {
  std::string text(1, type_letter(mode));
  for (const permission_class& bits : permission_classes) {
    text += mode & bits.read ? 'r' : '-';
    text += mode & bits.write ? 'w' : '-';
    // A capital letter tells that the special bit is set without the execute bit. An ordinary file
    // of mode 04755 gives "-rwsr-xr-x", and one of 04644 gives "-rwSr--r--".
    if (mode & bits.special)
      text += mode & bits.execute ? bits.special_letter : to_upper(bits.special_letter);
    else
      text += mode & bits.execute ? 'x' : '-';
  }
  return text;
}

}  // namespace marlkit
