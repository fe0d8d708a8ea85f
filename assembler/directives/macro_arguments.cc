/*
 * Matches the text of a macro call to the macro's formals and answers lookups by name or number.
 * parse takes the MRI qualifier, then the arguments, and last lets complete check required formals
 * and fill in counts, so lookups belong after it. Throughout, an empty string stands for a value
 * that was not given.
 */
#include "assembler/directives/macro_arguments.h"

#include <algorithm>
#include <utility>

#include "support/ascii.h"

namespace marlkit::qs {

bool macro_arguments::parse(std::string_view text, const macro_syntax& syntax, diagnostics& diag) {
  macro_scanner call(text, syntax);
  if (syntax.mri())
    read_qualifier(call);
  call.skip_white();

  bool seen_keyword = false;
  // The position moves only for positional arguments, and none may follow a keyword one, so it
  // equals the number read so far.
  for (size_t position = 0; !call.at_end();) {
    if (call.at_keyword_argument()) {
      seen_keyword = true;
      if (!read_keyword_argument(call, diag))
        return false;
    } else if (seen_keyword) {
      diag.bad("can't mix positional and keyword arguments");
      return false;
    } else if (!read_positional_argument(call, position++, syntax)) {
      diag.bad("too many positional arguments");
      return false;
    }

    if (syntax.mri()) {
      call.accept(',');
      // A blank ends the list even right after a comma: of "a,b c" only a and b are arguments.
      if (is_blank(call.peek()))
        break;  // What follows is a comment.
    } else {
      call.skip_comma();
    }
  }
  complete(diag);
  return true;
}

void macro_arguments::read_qualifier(macro_scanner& call) {
  if (call.accept('.') && !is_blank(call.peek()))
    qualifier_ = call.get_any_string();
}

bool macro_arguments::read_keyword_argument(macro_scanner& call, diagnostics& diag) {
  std::string_view name = call.get_name();
  if (!call.accept('=')) {
    diag.bad("confusion in formal parameters");
    return false;
  }
  std::string value = call.get_any_string();
  std::optional<size_t> formal = macro_.find_formal(name);
  // The value has been read by now, so the scanner is past it. An unknown name is reported, but
  // the result is true and the remaining arguments are still parsed.
  if (!formal) {
    diag.bad("Parameter named `%s' does not exist for macro `%s'", name, macro_.name);
    return true;
  }
  if (!actuals_[*formal].empty())
    diag.warn("Value for parameter `%s' of macro `%s' was already specified", name, macro_.name);
  // The later value wins, with a warning only if the earlier one was not empty.
  actuals_[*formal] = std::move(value);
  return true;
}

// False when no formal is left for it.
bool macro_arguments::read_positional_argument(macro_scanner& call, size_t position,
                                               const macro_syntax& syntax) {
  if (position >= macro_.positional_count()) {
    // Only an MRI call may have more arguments than positional formals. The extra ones stay
    // reachable by number through value_at.
    if (syntax.mri())
      surplus_.push_back(call.get_any_string());
    return syntax.mri();
  }
  // A variadic formal takes all the text that is left, commas included.
  if (macro_.formals[position].kind == formal_kind::variadic)
    actuals_[position] = call.take(call.rest().size());
  else
    actuals_[position] = call.get_any_string();
  return true;
}

void macro_arguments::complete(diagnostics& diag) {
  auto is_given = [](const std::string& value) { return !value.empty(); };
  for (size_t index = 0; index < actuals_.size(); ++index) {
    const formal_parameter& formal = macro_.formals[index];
    if (formal.kind == formal_kind::required && actuals_[index].empty()) {
      diag.bad("Missing value for required parameter `%s' of macro `%s'", formal.name, macro_.name);
    } else if (formal.kind == formal_kind::argument_count) {
      // Empty values do not count: the actuals "a" and "" with the surplus "c" give 2.
      actuals_[index] = std::to_string(std::ranges::count_if(actuals_, is_given) +
                                       std::ranges::count_if(surplus_, is_given));
    }
  }
}

bool macro_arguments::add_local(std::string_view name, std::string label) {
  // A local may not share a formal's name, and a repeated local is refused while the first label
  // stays.
  return !macro_.find_formal(name) && locals_.emplace(name, std::move(label)).second;
}

std::string_view macro_arguments::value_of_formal(size_t formal) const {
  return actuals_[formal].empty() ? macro_.formals[formal].default_value : actuals_[formal];
}

std::optional<std::string_view> macro_arguments::value_of(std::string_view name) const {
  if (std::optional<size_t> formal = macro_.find_formal(name))
    return value_of_formal(*formal);
  return actual_of(name);
}

std::optional<std::string_view> macro_arguments::actual_of(std::string_view name) const {
  // Unlike value_of, this leaves an empty actual empty instead of falling back on the default.
  if (std::optional<size_t> formal = macro_.find_formal(name))
    return actuals_[*formal];
  if (auto local = locals_.find(name); local != locals_.end())
    return local->second;
  return std::nullopt;
}

std::string_view macro_arguments::value_at(size_t number) const {
  if (number == 0)
    return qualifier_;
  size_t named = macro_.positional_count();
  if (number <= named)
    return value_of_formal(number - 1);
  // With two positional formals, number 4 gives index 1, the second surplus argument. Numbers
  // beyond the last one give an empty string.
  size_t index = number - named - 1;
  return index < surplus_.size() ? surplus_[index] : std::string_view();
}

}  // namespace marlkit::qs
