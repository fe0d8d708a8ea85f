// Opens the inputs that the statements name and enters their symbols into the link. It owns the
// statements of archive members.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "linker/input/file_search.h"
#include "linker/script/link_context.h"
#include "linker/script/script_reader.h"

namespace marlkit::vk {

// The emulation's say in loading. A true answer means that it has dealt with the input.
class input_hooks : public file_search_hooks {
 public:
  virtual bool recognized_file(input_file_statement&) { return false; }
};

class input_loader {
 public:
  input_loader(const link_context& link, file_search& search, script_reader& scripts)
      : link_(link), search_(search), scripts_(scripts) {}

  // Loads every input of the statement tree; scripts among them add to the tree.
  void open_inputs();

  // The input that a file pattern without wildcards names, loaded if need be.
  input_file_statement& lookup_name(std::string_view name);

  // Makes the statement of a member that an archive gives to the link, and adds the member.
  input_file_statement& add_archive_member(object_file& member);

  // Archives, separated by commas or colons, whose symbols are not to be exported.
  void add_excluded_libs(std::string_view list);

  input_hooks* hooks = nullptr;  // Set when the emulation has been chosen.

 private:
  enum class archive_search { once, again };

  void open_input_oxls(script_statement_list& list, archive_search search);
  void open_group(group_statement& group);
  void open_input(script_statement_list& list, script_statement_list::iterator position,
                  archive_search search);

  // `place` takes the statements of an input that is a script; without it a script is an error.
  void load_symbols(input_file_statement& input, script_statement_list* place);
  void load_unrecognized(input_file_statement& input, const std::vector<std::string_view>& matches,
                         script_statement_list* place);
  void load_script(input_file_statement& input, script_statement_list& place);
  bool is_named_by_itself(const input_file_statement& script) const;
  void load_whole_archive(object_file& archive);
  bool is_excluded_lib(const object_file& archive) const;
  void add_file(input_file_statement& input);
  void add_symbols(object_file& file);

  link_context link_;
  file_search& search_;
  script_reader& scripts_;

  std::string_view current_target_;
  std::deque<input_file_statement> members_;
  std::vector<std::string> excluded_libs_;

  // For each input that a script among the inputs names, that script.
  std::unordered_map<const input_file_statement*, const input_file_statement*> named_by_;
};

}  // namespace marlkit::vk
