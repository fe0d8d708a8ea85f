// What the parsers read from and build into.
#pragma once

#include <optional>
#include <string_view>

#include "linker/script/link_context.h"
#include "linker/script/script_hooks.h"
#include "linker/script/token_stream.h"
#include "linker/script/version_script.h"
#include "linker/search_path.h"

namespace marlkit::vk {

struct parse_context : link_context {
  // Makes a script file the source that is read next.
  void open_command_file(std::string_view name) {
    saved_script = tokens.scanner.push_file(path.read_command_file(name), name);
  }

  // Reads the file that INCLUDE names. `parse_items` stops at the first token it cannot use.
  void parse_include(const auto& parse_items, lex_start_state state = lex_start_state::script) {
    tokens.expect(token_kind::INCLUDE);
    std::string_view name = tokens.expect_name();
    state_scope included(tokens, state);
    open_command_file(name);
    parse_items();
    tokens.expect(token_kind::end_of_include);
  }

  token_stream& tokens;
  version_script& versions;
  search_path& path;
  script_hooks* hooks = nullptr;

  // The text of the script file opened last, and what that was before the present -T option.
  // INSERT goes back to the earlier one, as its script only adds to another.
  std::optional<std::string_view> saved_script = {};
  std::optional<std::string_view> previous_script = {};
};

}  // namespace marlkit::vk
