#include "tools/kb/archive_editor.h"

#include <unordered_map>

#include "objfile/archive/archive.h"
#include "objfile/core/recognition.h"
#include "support/catalogue.h"
#include "support/paths.h"
#include "tools/common/host_files.h"
#include "tools/common/member_listing.h"
#include "tools/common/report.h"
#include "tools/kb/member_output.h"

namespace marlkit::kb {
namespace {

constexpr std::string_view index_member_name = "__.SYMDEF";
constexpr unsigned max_archive_nesting = 100;

// The file itself or, of an archive, the members that are no archives, however deep they lie.
void collect_flattened(object_file& file, unsigned depth, std::vector<object_file*>& leaves) {
  if (!oxl_check_format(file, object_format::archive)) {
    leaves.push_back(&file);
    return;
  }
  if (depth == max_archive_nesting) {
    oxl_set_error(library_error::malformed_archive);
    oxl_fatal(file.file_name);
  }
  member_chain members;
  read_members(file, members);
  for (object_file* member : members)
    collect_flattened(*member, depth + 1, leaves);
}

}  // namespace

archive_editor::archive_editor(archiver_run& run, open_archive archive,
                               std::span<const std::string> operands)
    : run_(run), settings_(run.settings), archive_(std::move(archive)), operands_(operands) {}

int archive_editor::run_operation() {
  bool changed = false;
  switch (settings_.operation) {
    case archive_operation::none: break;
    case archive_operation::print_table:
      map_over_members(
          [&](object_file& member) { print_arelt_descr(stdout, member, settings_.verbose); });
      break;
    case archive_operation::print_files:
      map_over_members([&](object_file& member) { print_contents(run_, member); });
      break;
    case archive_operation::extract: return extract_members() ? EXIT_SUCCESS : EXIT_FAILURE;
    case archive_operation::remove: changed = delete_members(); break;
    case archive_operation::move: changed = move_members(); break;
    case archive_operation::quick_append:
    case archive_operation::replace: changed = replace_members(); break;
  }
  if (changed)
    write_archive(run_, std::move(archive_));
  else
    run_.keep(archive_.file->file_name);
  return EXIT_SUCCESS;
}

bool archive_editor::extract_members() {
  if (archive_.file->is_thin)
    fatal("`x' cannot be used on thin archives.");
  bool all_extracted = true;
  map_over_members([&](object_file& member) { all_extracted &= extract_file(run_, member); });
  return all_extracted;
}

void archive_editor::map_over_members(const std::function<void(object_file&)>& action) {
  if (operands_.empty()) {
    for (object_file* member : archive_.members)
      action(*member);
    return;
  }
  std::unordered_map<std::string_view, std::vector<object_file*>> by_name;
  for (object_file* member : archive_.members) {
    std::string_view name = member->file_name;
    if (!name.empty())
      by_name[archive_.file->is_thin ? normalize(name) : name].push_back(member);
  }
  for (const std::string& operand : operands_) {
    std::span<object_file*> matches = by_name[normalize(operand)];
    if (size_t wanted = settings_.counted_name_counter)
      matches = wanted <= matches.size() ? matches.subspan(wanted - 1, 1) : matches.first(0);
    for (object_file* member : matches)
      action(*member);
    if (matches.empty())
      complain("no entry %s in archive\n", operand);
  }
}

bool archive_editor::delete_members() {
  size_t skipped = settings_.counted_name_mode ? settings_.counted_name_counter - 1 : 0;
  bool changed = false;
  for (const std::string& operand : operands_) {
    if (operand == index_member_name) {
      settings_.write_armap = index_choice::unwanted;
      changed = true;
    } else if (const auto& matches = archive_.members.named(normalize(operand));
               skipped < matches.size()) {
      announce('d', operand);
      archive_.members.erase(matches[skipped]);
      changed = true;
    } else if (settings_.verbose) {
      print(tr("No member named `%s'\n"), operand);
    }
  }
  return changed;
}

bool archive_editor::move_members() {
  member_chain& members = archive_.members;
  for (const std::string& operand : operands_) {
    const std::vector<place>& matches = members.named(normalize(operand));
    if (matches.empty())
      fatal("no entry %s in archive %s!", operand, archive_.file->file_name);
    object_file& moved = **matches.front();
    members.erase(matches.front());
    members.insert(position_or(members.end()), moved);
    announce('m', operand);
  }
  return !operands_.empty();
}

bool archive_editor::replace_members() {
  // Only what the archive held at the start can be replaced. The first of each name lies last.
  std::unordered_map<std::string_view, std::vector<place>> replaceable;
  member_chain& members = archive_.members;
  if (settings_.operation == archive_operation::replace) {
    for (place member = members.end(); member != members.begin();) {
      --member;
      replaceable[normalize((*member)->file_name)].push_back(member);
    }
  }

  bool changed = false;
  for (const std::string& operand : operands_) {
    std::vector<place>& matches = replaceable[normalize(operand)];
    if (matches.empty()) {
      changed |= append(open_operand(operand), position_or(members.end()));
    } else if (!settings_.newer_only || is_newer(operand, **matches.back())) {
      members.insert(position_or(matches.back()), open_operand(operand));
      announce('r', operand);
      members.erase(matches.back());
      matches.pop_back();
      changed = true;
    }
  }
  return changed;
}

// A thin archive takes the members of an archive in its place.
bool archive_editor::append(object_file& file, place before) {
  std::vector<object_file*> added;
  if (settings_.make_thin_archive)
    collect_flattened(file, 0, added);
  else
    added.push_back(&file);
  for (object_file* member : added) {
    announce('a', member->file_name);
    archive_.members.insert(before, *member);
  }
  return !added.empty();
}

std::string_view archive_editor::normalize(std::string_view name) const {
  if (settings_.full_pathname)
    return name;
  name = lbasename(name);
  return settings_.kb_truncate ? name.substr(0, archive_.file->target->archive_name_length) : name;
}

// The member in front of which the next one goes. A position name that matches none means the end.
member_chain::place archive_editor::position_or(place fallback) {
  if (settings_.postype == member_position::unspecified)
    return fallback;
  const std::vector<place>& matches = archive_.members.named(settings_.posname);
  if (matches.empty())
    return archive_.members.end();
  return settings_.postype == member_position::after ? std::next(matches.front()) : matches.front();
}

bool archive_editor::is_newer(const std::string& file_name, const object_file& member) const {
  const std::optional<file_status> status = status_if_exists(file_name);
  return status && status->st_mtime > member_status(member).st_mtime;
}

object_file& archive_editor::open_operand(const std::string& name) {
  unique_object_file file = oxl_openr(name);
  if (!file)
    oxl_fatal(name);
  return *added_files_.emplace_back(std::move(file));
}

void archive_editor::announce(char letter, std::string_view name) const {
  if (settings_.verbose)
    print("%c - %s\n", letter, name);
}

}  // namespace marlkit::kb
