/*
 * Turns the name of an input into an open file, either directly or by a search through infixes and
 * directories that keeps the first suitable candidate. Both ways lead to try_open_oxl, which opens
 * a candidate, judges it and drops it again if it does not fit. The same walk also serves as a
 * rehearsal: candidates_ makes it collect names without opening, and tracing_ silences it. A
 * search calls hooks without a test, so they have to be set before it.
 */
#include "linker/input/file_search.h"

#include <algorithm>
#include <utility>

#include "objfile/archive/archive.h"
#include "objfile/core/recognition.h"
#include "support/files.h"
#include "support/format.h"
#include "support/paths.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {

void file_search::open_file(input_file_statement& input) {
  if (input.file)
    return;
  if (input.search ? search_every_infix(input) : try_open_oxl(input.file_name, input)) {
    input.search = false;
    return;
  }
  report_missing(input);
  // The mark keeps the loader from using this input, while missing_file lets it go on through the
  // list and name each missing file before it stops.
  input.missing = true;
  missing_file = true;
}

// The infix is the outer loop. With infixes "_x" and "" and directories /a and /b, an archive for
// m is sought as /a/libm_x.a, /b/libm_x.a, /a/libm.a and then /b/libm.a.
bool file_search::search_every_infix(input_file_statement& input) {
  return std::ranges::any_of(path_.arch_infixes(), [&](const std::string& infix) {
    return open_file_search(infix, input) || hooks->find_potential_libraries(infix, input);
  });
}

bool file_search::open_file_search(std::string_view infix, input_file_statement& input) {
  if (!input.is_library) {
    if (try_open_oxl(input.file_name, input))
      return true;
    if (is_absolute_path(input.file_name))
      return false;
  }
  for (const search_directory& directory : path_.directories()) {
    if (open_in_directory(directory, infix, input)) {
      input.sysrooted = directory.sysrooted;
      return true;
    }
  }
  return false;
}

bool file_search::open_in_directory(const search_directory& directory, std::string_view infix,
                                    input_file_statement& input) {
  // Within one directory the shared form is tried before the archive, but an archive in an earlier
  // directory wins over a shared object in a later one.
  if (input.dynamic && !options_.link_info.relocatable &&
      hooks->open_dynamic_archive(infix, directory, input))
    return true;
  std::string candidate = input.is_library
                              ? concat({directory.name, "/lib", input.file_name, infix, ".a"})
                              : concat({directory.name, "/", input.file_name});
  if (!try_open_oxl(candidate, input))
    return false;
  // Replaced only on success, since the next directory needs the name as it was given.
  input.file_name = std::move(candidate);
  return true;
}

// The input still has its search flag, as open_file clears it only on success. After a search the
// last error would speak for the last candidate alone, so only a direct attempt prints it.
void file_search::report_missing(const input_file_statement& input) {
  if (input.search && input.sysrooted && is_absolute_path(input.local_name))
    messages_.einfo("%P: cannot find %s inside %s\n", input.local_name, search_path::sysroot);
  else if (input.search)
    messages_.einfo("%P: cannot find %s\n", input.local_name);
  else if (input.file_name != input.local_name)
    messages_.einfo("%P: cannot find %s (%s): %E\n", input.file_name, input.local_name);
  else
    messages_.einfo("%P: cannot find %s: %E\n", input.local_name);
}

bool file_search::try_open_oxl(const std::string& attempt, input_file_statement& input) {
  if (candidates_) {
    candidates_->push_back(attempt);
    return false;
  }
  refuse_written_file(attempt);
  input.set_file(oxl_openr(attempt, input.target));
  if (tracing_ && options_.trace_file_tries) {
    messages_.info_msg(
        input.file ? "attempt to open %s succeeded\n" : "attempt to open %s failed\n", attempt);
  }
  if (!input.file) {
    if (oxl_get_error() == library_error::invalid_target)
      messages_.fatal("%F%P: invalid OXL target `%s'\n", input.target.value_or(""));
    return false;
  }
  if ((input.dynamic && !input.search) || is_compatible(attempt, input))
    return true;

  if (options_.command_line.warn_search_mismatch)
    messages_.einfo("%P: skipping incompatible %s when searching for %s\n", attempt,
                    input.file_name);
  // An input that holds a file counts as opened in open_file, so a rejected candidate must not
  // stay in it.
  input.set_file(nullptr);
  return false;
}

const target_vector* file_search::object_target(input_file_statement& input) {
  const std::string file_name = input.file_name;
  const bool sysrooted = input.sysrooted;
  const temporary_setting quiet(tracing_, false);
  const bool found = input.search ? search_every_infix(input) : try_open_oxl(file_name, input);
  // A hook may answer true without having opened a file, hence the test of input.file.
  const target_vector* target =
      found && input.file && oxl_check_format(*input.file, object_format::object)
          ? input.file->target
          : nullptr;
  input.set_file(nullptr);
  // A successful search has overwritten the name and the sysroot mark, and the real search later
  // needs them as they were.
  input.file_name = file_name;
  input.sysrooted = sysrooted;
  return target;
}

// The inputs that a script names are known only once the loader reads it, when the output and the
// map have been opened, and emptied, already. What they held is lost, but the link is not made
// from the emptied file.
void file_search::refuse_written_file(const std::string& attempt) {
  const written_file* output = written_output();
  const written_file* map = written_map();
  if (!output && !map)
    return;
  const std::optional<file_identity> input = ordinary_file_identity(attempt);
  if (output && output->would_overwrite(input))
    messages_.fatal("%P%F: input file %s is also the output file\n", attempt);
  if (map && map->would_overwrite(input))
    messages_.fatal("%P%F: input file %s is also the map file\n", attempt);
}

const written_file* file_search::written_output() {
  const object_file* output = options_.link_info.output_file;
  if (!output)
    return nullptr;
  // The identity is looked up once for each output; exchange remembers the new output while the
  // old one is compared with it.
  if (std::exchange(checked_output_, output) != output)
    output_file_.emplace(output->file_name);
  return output_file_->found() ? &*output_file_ : nullptr;
}

// The map is emptied where it stands, so once its name has led to a file it leads there until
// the link ends.
const written_file* file_search::written_map() {
  const std::optional<std::string>& map = options_.config.map_file_name;
  if (!map || *map == "-")
    return nullptr;
  if (!map_file_ || !map_file_->found())
    map_file_.emplace(*map);
  return map_file_->found() ? &*map_file_ : nullptr;
}

std::vector<std::string> file_search::candidate_names(input_file_statement& input) {
  std::vector<std::string> names;
  const temporary_setting collect(candidates_, &names);
  search_every_infix(input);  // Fails, since every attempt does.
  return names;
}

// An archive is judged by its first member. What cannot be judged is left to the loader, and
// before the output is open nothing is judged against it.
bool file_search::is_compatible(const std::string& attempt, input_file_statement& input) {
  object_file* sample = input.file;
  if (oxl_check_format(*input.file, object_format::archive))
    sample = oxl_openr_next_archived_file(*input.file, nullptr);
  if (!sample)
    return true;

  const object_file* output = options_.link_info.output_file;
  if (!oxl_check_format(*sample, object_format::object)) {
    // The tests run from left to right: the error is read before the hook can change it, and the
    // hook is asked only about a searched file that no format fits.
    bool may_be_script = sample == input.file && input.search &&
                         oxl_get_error() == library_error::file_not_recognized &&
                         !hooks->unrecognized_file(input);
    return !may_be_script || !output || is_compatible_script(attempt);
  }
  if (!input.dynamic && input.file->has(DYNAMIC))
    messages_.fatal("%F%P: attempted static link of dynamic object `%s'\n", attempt);
  return !input.search || !output ||
         oxl_arch_get_compatible(*sample, *output, options_.command_line.accept_unknown_input_arch);
}

bool file_search::is_compatible_script(const std::string& attempt) {
  // Every format found in the script must equal the output target: with target A, a script with
  // formats A and B is refused, while one with none passes, as all_of holds for an empty range.
  return std::ranges::all_of(scripts_.output_formats_of(attempt), [&](std::string_view format) {
    return format == script_.output_target;
  });
}

}  // namespace marlkit::vk
