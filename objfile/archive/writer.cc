#include "objfile/archive/writer.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "objfile/archive/archive.h"
#include "objfile/archive/member_header.h"
#include "objfile/core/recognition.h"

namespace marlkit {
namespace {

constexpr uint64_t largest_member = UINT32_MAX;
constexpr mode_t default_mode = 0644;
constexpr size_t copy_block_size = 256 * 1024;
constexpr int most_timestamp_checks = 5;

std::optional<file_status> status_of_new_member(object_file& member) {
  file_status status{};
  if (member.has(IN_MEMORY)) {
    status.st_mtime = std::time(nullptr);
    status.st_uid = getuid();
    status.st_gid = getgid();
    status.st_mode = default_mode;
    status.st_size = static_cast<off_t>(oxl_get_size(member));
  } else if (stat(member.file_name.c_str(), &status) != 0) {
    return oxl_fail(library_error::system_call, std::nullopt);
  }
  return status;
}

archive_header header_from(const file_status& status, bool deterministic) {
  archive_header header = make_archive_header("", status.st_size);
  date_field.set_decimal(header, deterministic ? 0 : status.st_mtime);
  uid_field.set_decimal(header, deterministic ? 0 : status.st_uid);
  gid_field.set_decimal(header, deterministic ? 0 : status.st_gid);
  mode_field.set(header, format("%lo", deterministic ? default_mode : status.st_mode));
  return header;
}

// All but the name. A member of another archive keeps its header.
std::optional<archive_entry> make_entry(const object_file& archive, object_file& member) {
  if (member.is_writable())
    return oxl_fail(library_error::invalid_operation, std::nullopt);

  archive_entry entry{.member = &member};
  if (member.member_data) {
    entry.header = member.member_data->header;
    entry.data_size = member.member_data->data_size;
    if (member.member_data->extra_size != 0)
      size_field.set_decimal(entry.header, entry.data_size);
  } else if (const std::optional<file_status> status = status_of_new_member(member)) {
    entry.header = header_from(*status, archive.has(DETERMINISTIC_OUTPUT));
    entry.data_size = status->st_size;
  } else {
    return std::nullopt;
  }
  if (entry.data_size > largest_member)
    return oxl_fail(library_error::file_too_big, std::nullopt);
  return entry;
}

class archive_writer {
 public:
  archive_writer(object_file& archive, archive_dialect dialect)
      : archive_(archive), dialect_(dialect) {}

  bool write() {
    if (!make_entries())
      return false;
    if (!archive_.target->writes_archives())
      return oxl_fail(library_error::invalid_operation);
    const bool with_index = archive_.has_index && holds_objects();
    if (with_index)
      drop_stale_indexes();
    names_ = _oxl_construct_extended_name_table(archive_, entries_, dialect_.long_names);

    if (!oxl_write_at(archive_, 0, as_bytes(archive_.is_thin ? thin_archive_magic : archive_magic)))
      return false;
    if (with_index &&
        !_oxl_compute_and_write_armap(archive_, entries_, names_member_size(), dialect_.index))
      return false;
    if (!write_long_names() || !write_members())
      return false;
    if (with_index && dialect_.index == index_layout::bsd)
      keep_index_fresh();
    return true;
  }

 private:
  bool make_entries() {
    for (object_file* member : archive_data(archive_).members_to_write) {
      std::optional<archive_entry> entry = make_entry(archive_, *member);
      if (!entry)
        return blame(*member);
      entries_.push_back(std::move(*entry));
    }
    return true;
  }

  static bool blame(const object_file& member) {
    oxl_set_error(member, oxl_get_error());
    return false;
  }

  bool holds_objects() const {
    return std::ranges::any_of(entries_, [](const archive_entry& entry) {
      return oxl_check_format(*entry.member, object_format::object);
    });
  }

  void drop_stale_indexes() {
    const auto is_index = [](const archive_entry& entry) {
      return entry.member->file_name == bsd_index_name;
    };
    entries_.erase(entries_.begin(), std::ranges::find_if_not(entries_, is_index));
  }

  uint64_t names_member_size() const {
    return names_.text.empty() ? 0 : archive_header_size + padded_to_even(names_.text.size());
  }

  bool write_long_names() {
    return names_.text.empty() ||
           (write_archive_header(
                archive_,
                make_archive_header(names_.member_name, padded_to_even(names_.text.size()))) &&
            oxl_bwrite(archive_, as_bytes(names_.text)) && pad());
  }

  bool write_members() {
    return std::ranges::all_of(entries_,
                               [this](const archive_entry& entry) { return write_member(entry); });
  }

  bool write_member(const archive_entry& entry) {
    if (!entry.member->target->writes_archive_members())
      return oxl_fail(library_error::invalid_operation);
    if (!write_archive_header(archive_, entry.header))
      return false;
    return archive_.is_thin ||
           (oxl_bwrite(archive_, as_bytes(entry.trailing_name)) && copy_data(entry) && pad());
  }

  bool copy_data(const archive_entry& entry) {
    for (uint64_t done = 0; done < entry.data_size; done += block_.size()) {
      block_.resize(std::min<uint64_t>(entry.data_size - done, copy_block_size));
      if (!oxl_read_at(*entry.member, done, block_))
        return blame(*entry.member);
      if (!oxl_bwrite(archive_, block_))
        return false;
    }
    return true;
  }

  bool pad() { return oxl_tell(archive_) % 2 == 0 || oxl_bwrite(archive_, as_bytes("\n")); }

  void keep_index_fresh() {
    for (int check = 0; check < most_timestamp_checks; ++check) {
      if (_oxl_archive_bsd_update_armap_timestamp(archive_))
        return;
      oxl_report("Warning: writing archive was slow: rewriting timestamp\n");
    }
  }

  object_file& archive_;
  archive_dialect dialect_;
  std::vector<archive_entry> entries_;
  long_name_table names_;
  byte_vector block_;
};

}  // namespace

void oxl_set_archive_head(object_file& archive, std::vector<object_file*> members) {
  archive_data(archive).members_to_write = std::move(members);
}

bool write_archive_in_dialect(object_file& archive, archive_dialect dialect) {
  return archive_writer(archive, dialect).write();
}

bool _oxl_write_archive_contents(object_file& archive) {
  return write_archive_in_dialect(archive, {});
}

}  // namespace marlkit
