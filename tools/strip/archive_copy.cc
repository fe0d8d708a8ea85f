#include "tools/strip/archive_copy.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "objfile/archive/archive.h"
#include "objfile/core/recognition.h"
#include "support/catalogue.h"
#include "support/paths.h"
#include "tools/common/host_files.h"
#include "tools/common/rename.h"
#include "tools/common/report.h"
#include "tools/common/temporaries.h"
#include "tools/strip/object_copy.h"

namespace marlkit::strip {
namespace {

constexpr size_t copy_block_size = 8192;

bool exists(const std::string& path) {
  file_status status{};
  return stat(path.c_str(), &status) == 0;
}

class archive_copier {
 public:
  archive_copier(copy_settings& settings, object_file& input, unique_object_file output)
      : settings_(settings), input_(input), output_(std::move(output)) {}

  bool run() {
    directory_ = make_directory_beside(output_->file_name);
    output_->has_index = input_.has_index;
    if (!oxl_set_format(*output_, object_format::archive))
      return report_failure({.file = output_.get()});
    if (!copy_members())
      return false;

    std::vector<object_file*> members;
    for (const unique_object_file& copy : copies_)
      members.push_back(copy.get());
    oxl_set_archive_head(*output_, std::move(members));
    const std::string name = output_->file_name;
    return oxl_close(output_) || report_failure({name});
  }

 private:
  std::string make_directory_beside(std::string_view path) {
    const std::optional<std::string> directory = make_tempdir(path);
    if (!directory)
      fatal("cannot create tempdir for archive copying (error: %s)", xstrerror(errno));
    temporaries_.add_directory(*directory);
    return *directory;
  }

  // The file must have the member's name, which an earlier member may have too. Only the last part
  // of the name counts, so that it cannot lead out of the directory.
  std::string path_for(const object_file& member) {
    const std::string_view name = lbasename(member.file_name);
    std::string path = concat({directory_, "/", name});
    if (exists(path))
      path = concat({make_directory_beside(directory_ + '/'), "/", name});
    temporaries_.add_file(path);
    return path;
  }

  bool copy_members() {
    object_file* member = oxl_openr_next_archived_file(input_, nullptr);
    while (member) {
      if (!copy_member(*member))
        return false;
      object_file* next = oxl_openr_next_archived_file(input_, member);
      oxl_close_member(input_, *member);
      member = next;
    }
    // Going on past a damaged header would lose the members behind it.
    return oxl_get_error() == library_error::no_more_archived_files ||
           report_failure({.file = &input_});
  }

  bool copy_member(object_file& member) {
    const std::string path = path_for(member);
    const std::optional<file_status> dates =
        settings_.preserve_dates ? oxl_generic_stat_arch_elt(member) : std::nullopt;
    if (settings_.preserve_dates && !dates)
      non_fatal("internal stat error on %s", member.file_name);

    const bool is_object = oxl_check_format(member, object_format::object);
    if (!is_object)
      oxl_nonfatal_message({.file = &member}, "Unable to recognise the format of file");
    if (!(is_object ? copy_object_member(member, path) : copy_unknown_member(member, path)))
      return false;

    if (dates)
      set_times(path, *dates);
    copies_.push_back(oxl_openr(path, output_->target->name));
    return copies_.back() || report_failure({path});
  }

  bool copy_object_member(object_file& member, const std::string& path) {
    const std::string_view target = (settings_.output_target ? *output_ : member).target->name;
    unique_object_file copy = open_output(settings_, path, target);
    if (!copy)
      return report_failure({path});
    const copy_result result = copy_object(settings_, member, *copy);
    if (result == copy_result::unsuitable && member.arch->arch == architecture::unknown) {
      copy.reset();
      return copy_unknown_member(member, path);
    }
    return result == copy_result::copied && (oxl_close(copy) || report_failure({path}));
  }

  bool copy_unknown_member(object_file& member, const std::string& path) {
    unique_object_file copy = oxl_openw(path, output_->target->name);
    if (!copy)
      return report_failure({path});
    const std::optional<file_status> status = oxl_generic_stat_arch_elt(member);
    if (!status)
      return report_failure({.file = &member});
    const std::string name = display_name(member);
    if (status->st_size < 0) {
      non_fatal("stat returns negative size for `%s'", name);
      return false;
    }
    if (!oxl_seek(member, 0)) {
      oxl_nonfatal(name);
      return false;
    }
    if (settings_.verbose)
      print(tr("copy from `%s' [unknown] to `%s' [unknown]\n"), name, path);
    if (!copy_bytes(member, *copy, status->st_size))
      return false;
    if (!oxl_close_all_done(std::move(copy)))
      return report_failure({path});
    chmod(path.c_str(), status->st_mode);
    return true;
  }

  static bool copy_bytes(object_file& from, object_file& to, uint64_t count) {
    byte_vector block;
    for (; count > 0; count -= block.size()) {
      block.resize(std::min(count, copy_block_size));
      if (oxl_bread(from, block) != block.size())
        return report_failure({.file = &from});
      if (!oxl_bwrite(to, block))
        return report_failure({.file = &to});
    }
    return true;
  }

  copy_settings& settings_;
  object_file& input_;
  temporaries temporaries_;
  std::string directory_;
  std::vector<unique_object_file> copies_;
  unique_object_file output_;
};

}  // namespace

bool copy_archive(copy_settings& settings, object_file& input, unique_object_file output) {
  // A copy would be a list of temporary files.
  if (input.is_thin) {
    oxl_set_error(library_error::invalid_operation);
    return report_failure({.file = &input}, "cannot copy a thin archive");
  }
  return archive_copier(settings, input, std::move(output)).run();
}

}  // namespace marlkit::strip
