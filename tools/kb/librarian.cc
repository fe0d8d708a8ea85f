/*
 * Edits an archive as a chain of members in memory and writes it out only on request. open() and
 * create() start an output archive in a temporary file, save() puts that file in place of the real
 * one, and end() throws it away. The commands in between edit output_->members, which only borrows
 * its files, so whatever a member is read from has to stay in output_->sources until the temporary
 * is closed. Commands that cannot work without an output archive ask require_output() first and do
 * nothing more when it says no.
 */
#include "tools/kb/librarian.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "objfile/archive/archive.h"
#include "objfile/core/recognition.h"
#include "support/catalogue.h"
#include "support/files.h"
#include "support/paths.h"
#include "tools/common/member_listing.h"
#include "tools/common/rename.h"
#include "tools/common/report.h"
#include "tools/kb/member_output.h"

namespace marlkit::kb {
namespace {

using place = member_chain::place;

constexpr const char* module_not_found = "%s: can't find module file %s\n";

// Visits the members of each name in turn, or all when there are no names. The action may take its
// member out of the chain.
void map_over_list(member_chain& members, const module_name_list& names, const auto& action) {
  if (names.empty()) {
    // The iterator moves on before the action runs, because addlib() erases the member it is
    // handed, and stepping from an erased list node is undefined.
    for (place member = members.begin(); member != members.end();)
      action(member++);
  }
  for (const std::string& name : names) {
    // A copy, not a reference: an action that erases a member also shrinks the vector that named()
    // returns, which would spoil the loop below.
    const std::vector<place> matches = members.named(name);
    for (place member : matches)
      action(member);
    if (matches.empty())
      complain("No entry %s in archive.\n", name);
  }
}

}  // namespace

// The first "%s" of the message is the program's name, the second, if there is one, is `name`.
// maybequit() can return, so callers must still leave their own work undone afterwards.
void librarian::fail(const char* message, std::string_view name) {
  complain(message, program_name(), name);
  run_.maybequit();
}

bool librarian::require_output(const char* message) {
  if (!output_)
    fail(message);
  return output_.has_value();
}

// Drops any output archive still open and begins an empty one. The old one goes first, so after a
// failure here output_ is empty and later commands are stopped by require_output().
bool librarian::start_output(const std::string& name) {
  output_.reset();
  // Built from the directory of the final name, so that save() renames within one directory:
  // "tmp-" goes in front of the last part of the name only.
  std::string temporary_name = concat({directory_part(name), "tmp-", lbasename(name)});
  unique_object_file temporary = oxl_openw(temporary_name);
  if (!temporary || !oxl_set_format(*temporary, object_format::archive)) {
    fail("%s: Can't open output archive %s\n", temporary_name);
    return false;
  }
  temporary->has_index = true;
  output_ = output_archive{.name = name, .temporary = std::move(temporary)};
  return true;
}

// Nothing is read, so an archive that already has this name keeps its contents until save()
// replaces it.
void librarian::create(const std::string& name) {
  start_output(name);
}

void librarian::open(const std::string& name) {
  if (!start_output(name))
    return;
  unique_object_file archive = oxl_openr(name);
  if (!archive) {
    fail("%s: Can't open input archive %s\n", name);
  } else if (!oxl_check_format(*archive, object_format::archive)) {
    fail("%s: file %s is not an archive\n", name);
  } else {
    read_members(*archive, output_->members);
    // The members just read belong to this file. It must live as long as the chain that points at
    // them.
    output_->sources.push_back(std::move(archive));
  }
}

// Opens a file as a new member. output_->sources owns it, and the plain pointer stays good when
// that vector grows, since only the owning handles move. output_ must be set. Null after a message
// when the file can't be opened.
object_file* librarian::open_module(const std::string& name) {
  if (unique_object_file file = oxl_openr(name))
    return output_->sources.emplace_back(std::move(file)).get();
  fail("%s: can't open file %s\n", name);
  return nullptr;
}

void librarian::addmod(const module_name_list& names) {
  if (!require_output())
    return;
  // Each module goes to the front of the chain, so the last name handled ends up first. For
  // "ADDMOD a,b" the parser passes b, a: b is inserted, then a before it, which gives a, b as
  // written.
  for (const std::string& name : names) {
    if (object_file* module = open_module(name))
      output_->members.insert(output_->members.begin(), *module);
  }
}

void librarian::addlib(const std::string& library_name, const module_name_list& names) {
  if (!require_output("%s: no output archive specified yet\n"))
    return;
  std::optional<open_archive> library = open_inarch(run_, library_name);
  if (!library)
    return;
  // The front insertion turns the order round when no names are given: a library of a, b, c taken
  // whole ends up as c, b, a. Named modules keep the written order, because the parser has already
  // reversed them.
  map_over_list(library->members, names, [&](place member) {
    output_->members.insert(output_->members.begin(), **member);
    // A member leaves the library's chain once taken, so naming it twice cannot put the same
    // object into the output twice; the second mention is reported as having no entry.
    library->members.erase(member);
  });
  // Only the file is kept. The library's own chain is dropped, while the output chain goes on
  // pointing into the file.
  output_->sources.push_back(std::move(library->file));
}

// Empties the chain but leaves the sources open and the output archive current, so modules can be
// added again at once. Without an output archive it does nothing, not even complain.
void librarian::clear() {
  if (output_)
    output_->members = {};
}

void librarian::delete_modules(const module_name_list& names) {
  if (!require_output())
    return;
  for (const std::string& name : names) {
    // Copied because erase() removes places from the very vector named() refers to. Every member
    // of the name is deleted, not just the first.
    const std::vector<place> matches = output_->members.named(name);
    for (place member : matches)
      output_->members.erase(member);
    if (matches.empty())
      fail(module_not_found, name);
  }
}

void librarian::replace(const module_name_list& names) {
  if (!require_output())
    return;
  member_chain& members = output_->members;
  for (const std::string& name : names) {
    const std::vector<place> matches = members.named(name);
    for (place old : matches) {
      // The old member is erased only once its replacement is open, so a file that can't be opened
      // leaves the archive as it was. Inserting before `old` keeps the position in the chain.
      if (object_file* module = open_module(name)) {
        members.insert(old, *module);
        members.erase(old);
      }
    }
    // A name that is not in the archive is reported but still added, at the end.
    if (matches.empty()) {
      complain(module_not_found, program_name(), name);
      if (object_file* module = open_module(name))
        members.insert(members.end(), *module);
    }
  }
}

void librarian::extract(const module_name_list& names) {
  if (!require_output("%s: no open archive\n"))
    return;
  for (const std::string& name : names) {
    // A reference is enough here, as extraction does not change the chain. When several members
    // share the name, the first in the chain is written.
    const std::vector<place>& matches = output_->members.named(name);
    if (matches.empty())
      complain(module_not_found, program_name(), name);
    else if (!extract_file(run_, **matches.front()))
      xexit(EXIT_FAILURE);
  }
}

void librarian::list() {
  if (!require_output())
    return;
  // This changes the setting of the whole run, so it stays on for later commands until a VERBOSE
  // line flips it.
  run_.settings.verbose = true;
  print(tr("Current open archive is %s\n"), output_->temporary->file_name);
  for (const object_file* member : output_->members)
    print_arelt_descr(stdout, *member, run_.settings.verbose);
}

void librarian::directory(const std::string& library_name, const module_name_list& names,
                          const std::optional<std::string>& listing_name) {
  std::optional<open_archive> library = open_inarch(run_, library_name);
  // The check has to come before open_file(), because opening with "w" empties the file and the
  // members could no longer be read from it.
  if (!library || (listing_name && overwrites_input(*listing_name, *library->file)))
    return;
  unique_file listing = listing_name ? open_file(*listing_name, "w") : nullptr;
  // Not a reason to stop: the null stream makes the listing go to standard output instead.
  if (listing_name && !listing)
    complain("Can't open file %s\n", *listing_name);
  map_over_list(library->members, names, [&](place member) {
    print_arelt_descr(listing ? listing.get() : stdout, **member, run_.settings.verbose);
  });
  // Buffered output may fail to reach the file only when it is closed, so the result of closing
  // counts as part of writing.
  if (listing && !close_file(std::move(listing))) {
    non_fatal("%s: %s", *listing_name, xstrerror(errno));
    run_.maybequit();
  }
}

// The archive being edited may still read its members from any of its sources.
bool librarian::overwrites_input(const std::string& written_name, const object_file& library) {
  const auto overwrites = [&](const object_file& input) {
    if (!would_overwrite(written_name, input.file_name))
      return false;
    fail("%s: input file %s is also the listing file\n", input.file_name);
    return true;
  };
  // The search ends at the first clash, so at most one input is reported.
  return overwrites(library) ||
         (output_ && std::ranges::any_of(output_->sources, [&](const unique_object_file& source) {
            return overwrites(*source);
          }));
}

void librarian::save() {
  if (!require_output())
    return;
  // Moved out, so output_ is empty whether or not the rest succeeds, and the next edit needs a new
  // OPEN or CREATE. The local object keeps the sources alive while the temporary is written and
  // closed.
  output_archive output = *std::exchange(output_, std::nullopt);
  // Taken now, because the file object must not be asked for its name once it has been closed.
  const std::string temporary_name = output.temporary->file_name;
  oxl_set_archive_head(*output.temporary, {output.members.begin(), output.members.end()});
  if (!oxl_close(output.temporary)) {
    oxl_nonfatal(output.name);
    unlink_if_ordinary(temporary_name);
    run_.maybequit();
  } else if (!smart_rename(temporary_name, output.name, /*preserve_dates=*/false)) {
    run_.maybequit();
  }
}

// Discards unsaved edits along with their temporary file. After save() there is nothing left to
// discard.
void librarian::end() {
  if (output_)
    unlink_if_ordinary(output_->temporary->file_name);
  output_.reset();
}

}  // namespace marlkit::kb
