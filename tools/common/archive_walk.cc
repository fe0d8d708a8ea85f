/*
 * Asks the library for the member after the previous one, and closes that previous member only
 * once its successor is open, because the lookup starts from it.
 */
#include "tools/common/archive_walk.h"

#include "objfile/archive/archive.h"

namespace marlkit {

bool for_each_member(object_file& archive, const std::function<void(object_file&)>& visit) {
  const object_file* previous = nullptr;
  while (true) {
    // Clearing the error first keeps one left by `visit` from being taken for this step's result.
    oxl_set_error(library_error::no_error);
    object_file* member = oxl_openr_next_archived_file(archive, previous);
    if (member == nullptr)
      return oxl_get_error() == library_error::no_more_archived_files;
    if (previous != nullptr && previous != member)
      oxl_close_member(archive, *previous);
    visit(*member);
    previous = member;
  }
}

}  // namespace marlkit
