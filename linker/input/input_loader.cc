/*
 * Walks the statements of the link script in order, opens the inputs they name and adds their
 * symbols to the link. The walk recurses into groups and output sections and passes each real
 * input to load_symbols, which adds objects and archives and reads an unrecognized file as a
 * further script. The inputs that such a script names are normally spliced in behind it, so the
 * same walk goes on to open them. The loaded flag keeps an input from being added twice, except
 * that a group clears it for its archives.
 */
#include "linker/input/input_loader.h"

#include <algorithm>
#include <iterator>

#include "objfile/archive/archive.h"
#include "objfile/core/error.h"
#include "objfile/core/recognition.h"
#include "objfile/elf/services.h"
#include "support/files.h"
#include "support/overloaded.h"
#include "support/paths.h"
#include "support/temporary_setting.h"

namespace marlkit::vk {

namespace {

bool is_archive(const input_file_statement& input) {
  return input.file && input.file->format == object_format::archive;
}

}  // namespace

void input_loader::open_inputs() {
  current_target_ = link_.options.default_target;
  open_input_oxls(link_.script.statement_list, archive_search::once);
}

void input_loader::open_input_oxls(script_statement_list& list, archive_search search) {
  // open_input may insert statements right after position, so the end is read anew in each step
  // and position must stay valid across a splice.
  for (auto position = list.begin(); position != list.end(); ++position) {
    visit_statement(
        *position,
        overloaded{
            [&](input_file_statement&) { open_input(list, position, search); },
            [&](group_statement& group) { open_group(group); },
            [&](target_statement& statement) { current_target_ = statement.target; },
            [&](output_section_statement& section) { open_input_oxls(section.children, search); },
            [&](wild_statement& wild) {
              if (wild.names_one_file(link_.info().path_separator))
                lookup_name(wild.file_pattern->text());
            },
            [](auto&) {},
        });
  }
  // Each missing file has had its message.
  if (search_.missing_file)
    link_.messages.fatal("%F");
}

// The archives of a group may need each other, so they are searched until nothing new is wanted.
void input_loader::open_group(group_statement& group) {
  const link_hash_table& symbols = *link_.info().link_hash;
  size_t wanted_before = 0;
  // If a pass pulls in a member that wants a new symbol, the count grows from, say, 7 to 8 and all
  // the children are searched again; a pass that leaves it at 8 ends the loop.
  do {
    wanted_before = symbols.undefined_additions();
    open_input_oxls(group.children, archive_search::again);
  } while (symbols.undefined_additions() != wanted_before);
}

void input_loader::open_input(script_statement_list& list, script_statement_list::iterator position,
                              archive_search search) {
  input_file_statement& input = *statement_as<input_file_statement>(*position);
  if (!input.real)
    return;
  // The current target is a member, not a local, so a TARGET statement holds for the inputs that
  // the walk meets later, even past the end of a nested list.
  input.target = current_target_;
  // Clearing the flag lets load_symbols search the archive again. A whole archive has given all
  // its members in the first pass and stays loaded.
  if (search == archive_search::again && is_archive(input) && !input.whole_archive)
    input.loaded = false;

  const size_t sections_before = link_.script.output_sections.size();
  script_statement_list added;
  load_symbols(input, &added);
  if (link_.script.output_sections.size() == sections_before) {
    list.splice(std::next(position), added);
    return;
  }
  link_.messages.einfo("%P: warning: %s contains output sections; did you forget -T?\n",
                       input.file_name);
  // A script that brings output sections is a layout rather than a list of inputs, so its
  // statements go to the end of the builder's current list, not behind the input.
  script_statement_list& current = link_.builder.current_list();
  current.splice(current.end(), added);
}

input_file_statement& input_loader::lookup_name(std::string_view name) {
  input_file_statement* input = link_.script.find_input_file(name);
  if (!input) {
    input =
        &link_.builder.new_afile(name, input_file_kind::search_file, link_.options.default_target);
  }
  // With a null place the file cannot be read as a script: if it is not recognized and the hook
  // does not take it, the link ends.
  if (input->real)
    load_symbols(*input, nullptr);
  return *input;
}

void input_loader::load_symbols(input_file_statement& input, script_statement_list* place) {
  if (input.loaded)
    return;
  search_.open_file(input);
  if (input.missing)
    return;

  object_file& file = *input.file;
  std::vector<std::string_view> matches;
  if (!oxl_check_format(file, object_format::archive) &&
      !oxl_check_format_matches(file, object_format::object, matches)) {
    load_unrecognized(input, matches, place);
    return;
  }
  if (hooks->recognized_file(input))
    return;

  if (is_archive(input)) {
    if (is_excluded_lib(file))
      file.hide_symbols = true;
  } else {
    add_file(input);
    if (link_.options.trace_files || link_.options.trace_file_tries)
      link_.messages.info_msg("%I\n", input.label());
  }

  if (is_archive(input) && input.whole_archive)
    load_whole_archive(file);
  else
    add_symbols(file);
  input.loaded = true;
}

void input_loader::load_unrecognized(input_file_statement& input,
                                     const std::vector<std::string_view>& matches,
                                     script_statement_list* place) {
  // Read before the hook runs, since the hook may set another error.
  const library_error error = oxl_get_error();
  if (hooks->unrecognized_file(input))
    return;

  diagnostics& messages = link_.messages;
  if (error == library_error::file_ambiguous) {
    messages.einfo("%B: file not recognized: %E\n", input.file);
    messages.einfo("%B: matching formats:", input.file);
    for (const std::string_view target : matches)
      messages.einfo(" %s", target);
    messages.fatal("%F\n");
  }
  if (error != library_error::file_not_recognized || !place)
    messages.fatal("%F%B: file not recognized: %E\n", input.file);

  input.set_file(nullptr);
  load_script(input, *place);
}

// The inputs that the script names are treated like the script itself was on the command line.
void input_loader::load_script(input_file_statement& input, script_statement_list& place) {
  if (is_named_by_itself(input))
    link_.messages.fatal("%P%F: input script %s names itself\n", input.file_name);

  linker_options& options = link_.options;
  const temporary_setting sysrooted(link_.builder.sysrooted_script, input.sysrooted);
  const temporary_setting regular(options.add_DT_NEEDED_for_regular,
                                  input.add_DT_NEEDED_for_regular);
  const temporary_setting dynamic(options.add_DT_NEEDED_for_dynamic,
                                  input.add_DT_NEEDED_for_dynamic);
  const temporary_setting whole_archive(options.whole_archive, input.whole_archive);
  options.config.dynamic_link = input.dynamic;

  const std::deque<input_file_statement>& inputs = link_.script.input_file_chain;
  const size_t first_named = inputs.size();
  link_.builder.push_stat_ptr(place);
  scripts_.read_input_script(input.file_name);
  link_.builder.pop_stat_ptr();

  // The statements added since first_named are those of this script. Their addresses can serve as
  // keys because a deque keeps its elements in place when it grows at the end.
  for (size_t index = first_named; index < inputs.size(); ++index)
    named_by_.emplace(&inputs[index], &input);
  input.loaded = true;
}

bool input_loader::is_named_by_itself(const input_file_statement& script) const {
  // Follows the chain of scripts upwards: when a.ld names b.ld and b.ld names a.ld, the second
  // a.ld leads to b.ld and then to the first a.ld, which is the same file. Without this the two
  // would load each other without end.
  for (auto naming = named_by_.find(&script); naming != named_by_.end();
       naming = named_by_.find(naming->second)) {
    if (is_same_file(naming->second->file_name, script.file_name))
      return true;
  }
  return false;
}

void input_loader::load_whole_archive(object_file& archive) {
  object_file* member = nullptr;
  while ((member = oxl_openr_next_archived_file(archive, member))) {
    if (!oxl_check_format(*member, object_format::object))
      link_.messages.fatal("%F%B: member %B in archive is not an object\n", archive, member);
    if (!link_.info().callbacks->add_archive_element(*member, "--whole-archive"))
      link_.messages.vk_abort();
    add_symbols(*member);
  }
  // A null member ends the loop both after the last member and on a read failure; only the error
  // tells them apart.
  if (oxl_get_error() != library_error::no_more_archived_files)
    link_.messages.fatal("%F%B: could not read symbols: %E\n", archive);
}

void input_loader::add_excluded_libs(std::string_view list) {
  while (!list.empty()) {
    // For "libm:libc.a" the length is 4, so libm is stored and 5 characters go; then find gives
    // npos, min makes it 6 and the rest is taken. A trailing separator adds no empty name.
    const size_t length = std::min(list.find_first_of(",:"), list.size());
    excluded_libs_.emplace_back(list.substr(0, length));
    list.remove_prefix(std::min(length + 1, list.size()));
  }
}

bool input_loader::is_excluded_lib(const object_file& archive) const {
  const std::string_view name = lbasename(archive.file_name);
  return std::ranges::any_of(excluded_libs_, [name](const std::string& excluded) {
    return excluded == "ALL" || excluded == name || excluded + ".a" == name;
  });
}

input_file_statement& input_loader::add_archive_member(object_file& member) {
  // The file chain and the member's user_data keep pointers to this element, so members_ must not
  // move it when it grows.
  input_file_statement& input = members_.emplace_back();
  input.file_name = member.file_name;
  input.local_name = member.file_name;
  input.file = &member;
  add_file(input);
  return input;
}

// Later copies of link-once sections are dropped here, before the file's symbols are added.
void input_loader::add_file(input_file_statement& input) {
  object_file& file = *input.file;
  link_info_record& info = link_.info();
  // A file that already has a statement would be listed twice, and the output cannot be its own
  // input.
  if (statement_of(file) || &file == info.output_file)
    link_.messages.info_assert();

  link_.script.file_chain.push_back(&input);
  info.input_files.push_back(&file);
  file.user_data = &input;
  oxl_set_gp_size(file, link_.options.g_switch_value);

  for (section_record& section : file.sections) {
    if (input.just_symbols)
      file.target->link_just_syms(section, info);
    else if (!file.has(DYNAMIC))
      file.target->section_already_linked(section, info);
  }
}

void input_loader::add_symbols(object_file& file) {
  if (!file.target->link_add_symbols(file, link_.info()))
    link_.messages.fatal("%F%B: could not read symbols: %E\n", file);
}

}  // namespace marlkit::vk
