/*
 * Opens an archive together with its chain of members, and writes an edited chain back.
 * open_inarch() first makes an empty archive if one is missing and may be created, then opens it
 * the same way as an existing one. write_archive() never writes over the old file directly: it
 * fills a temporary, closes the old archive and renames. Files made on the way are registered for
 * removal at exit, and run.keep() releases them when they are finished.
 */
#include "tools/kb/open_archive.h"

#include <cerrno>

#include "objfile/archive/archive.h"
#include "objfile/core/recognition.h"
#include "support/catalogue.h"
#include "tools/common/host_files.h"
#include "tools/common/rename.h"
#include "tools/common/report.h"

namespace marlkit::kb {
namespace {

// Gives nothing, rather than an error, when the file can't be opened or is not an object; the
// archive is then created without a stated target.
target_name target_of_object(const std::string& name) {
  unique_object_file file = oxl_openr(name);
  if (!file || !oxl_check_format(*file, object_format::object))
    return std::nullopt;
  return file->target->name;
}

void create_empty_archive(archiver_run& run, const std::string& name, target_name target) {
  unique_object_file archive = oxl_openw(name, target);
  if (!archive)
    oxl_fatal(name);
  // The new archive is removed again at exit unless write_archive() gets as far as run.keep(name),
  // so a failed operation does not leave an empty archive behind.
  run.remove_at_exit(name);
  if (!oxl_set_format(*archive, object_format::archive) || !oxl_close(archive))
    oxl_fatal(name);
  if (!run.settings.silent_create)
    non_fatal("creating %s", name);
}

// A thin archive only names its members' files, and those of an ordinary archive have none.
void refuse_making_thin(object_file& archive) {
  if (!archive.is_thin && oxl_openr_next_archived_file(archive, nullptr))
    fatal("%s: an archive that holds members cannot be made thin", archive.file_name);
}

void write_members(const archiver_settings& settings, const open_archive& archive,
                   const std::string& temporary) {
  const object_file& old = *archive.file;
  unique_object_file output = oxl_openw(temporary, old.target->name);
  if (!output || !oxl_set_format(*output, object_format::archive))
    oxl_fatal(old.file_name);
  output->has_index = settings.write_armap != index_choice::unwanted;
  // An archive that is already thin stays thin, even when the setting is off.
  output->is_thin = settings.make_thin_archive || old.is_thin;
  if (settings.kb_truncate)
    output->file_flags |= TRADITIONAL_FORMAT;
  if (settings.deterministic)
    output->file_flags |= DETERMINISTIC_OUTPUT;
  oxl_set_archive_head(*output, {archive.members.begin(), archive.members.end()});
  if (!oxl_close(output))
    oxl_fatal(old.file_name);
}

}  // namespace

std::optional<open_archive> open_inarch(archiver_run& run, const std::string& name,
                                        std::optional<std::string> first_file) {
  target_name target;
  // Only operations that alter archives may go on without the file; a listing of a missing archive
  // must not create it.
  if (!status_if_exists(name)) {
    if (!run.settings.operation_alters_arch()) {
      complain("%s: %s: %s\n", program_name(), name, xstrerror(ENOENT));
      run.maybequit();
      return std::nullopt;
    }
    if (first_file)
      target = target_of_object(*first_file);
    create_empty_archive(run, name, target);
  }

  // `target` is set only for an archive created just now from an object file; otherwise it is
  // empty.
  open_archive archive{.file = oxl_openr(name, target)};
  if (!archive.file)
    oxl_fatal(name);
  std::vector<std::string_view> matching;
  if (!oxl_check_format_matches(*archive.file, object_format::archive, matching)) {
    report_unrecognised(name, matching);
    xexit(EXIT_FAILURE);
  }
  read_members(*archive.file, archive.members);
  return archive;
}

void read_members(object_file& archive, member_chain& members) {
  // Null asks for the first member, and each member then leads to the next.
  for (object_file* member = nullptr; (member = oxl_openr_next_archived_file(archive, member));)
    members.insert(members.end(), *member);
  // The loop also ends with null on a damaged archive, so only the error code tells a normal end
  // from a failure.
  if (oxl_get_error() != library_error::no_more_archived_files)
    oxl_fatal(archive.file_name);
}

// Takes the archive by value because it must close it before the rename.
void write_archive(archiver_run& run, open_archive archive) {
  // Copied, since the file object that holds the name is gone by the time of the rename.
  const std::string name = archive.file->file_name;
  if (run.settings.make_thin_archive)
    refuse_making_thin(*archive.file);
  std::optional<std::string> temporary = make_tempname(name);
  if (!temporary) {
    oxl_set_error(library_error::system_call);
    oxl_fatal(tr("could not create temporary file whilst writing archive"));
  }
  run.remove_at_exit(*temporary);
  write_members(run.settings, archive, *temporary);
  // The chain borrows members from the old file, so this may happen only after write_members() has
  // returned.
  archive = {};

  run.keep(*temporary);
  if (!smart_rename(*temporary, name, /*preserve_dates=*/false))
    xexit(EXIT_FAILURE);
  // Matters when open_inarch() created the archive in this run: from here on it is a finished
  // result and must survive the exit.
  run.keep(name);
}

}  // namespace marlkit::kb
