/*
 * Turns the operands of a macro heading into a macro_definition. parse_macro_heading runs one
 * heading_parser, whose parse() settles the name first because the messages about formals quote
 * it. Faults go through refuse(), which reports them and clears sound_, so reading can carry on
 * and show further ones. Text left over at the end is a fault too, but is reported only when
 * nothing else was wrong.
 */
#include "assembler/directives/macro_definition.h"

#include <utility>

#include "support/ascii.h"

namespace marlkit::qs {
namespace {

constexpr char argument_count_name[] = "NARG";

class heading_parser {
 public:
  heading_parser(macro_definition& macro, std::string_view operands, const macro_syntax& syntax,
                 diagnostics& diag)
      : macro_(macro), text_(operands, syntax), syntax_(syntax), diag_(diag) {}

  bool parse(std::optional<std::string_view> label);

 private:
  void read_labelled_formals();
  void do_formals();
  formal_parameter read_formal();
  formal_kind read_qualifier(std::string_view formal_name);
  void skip_comma_unless_last();

  template <typename... Args>
  void refuse(const char* text, const Args&... args) {
    diag_.bad_where(macro_.place, text, args...);
    sound_ = false;
  }

  macro_definition& macro_;
  macro_scanner text_;
  const macro_syntax& syntax_;
  diagnostics& diag_;
  bool sound_ = true;
};

bool heading_parser::parse(std::optional<std::string_view> label) {
  text_.skip_white();
  macro_.name = label ? *label : text_.get_name();
  if (macro_.name.empty()) {
    refuse("Missing macro name");
    return false;
  }
  // Parentheses are taken only after a label. Without one the name comes from the operands, and a
  // comma may follow it, as in `m, a, b`.
  if (label && text_.accept('(')) {
    read_labelled_formals();
  } else {
    if (!label)
      skip_comma_unless_last();
    do_formals();
  }
  macro_.name = lower_case(macro_.name);
  if (sound_ && !text_.at_end())
    refuse("Bad parameter list for macro `%s'", macro_.name);
  return sound_;
}

void heading_parser::read_labelled_formals() {
  do_formals();
  if (!text_.accept(')'))
    refuse("missing `)' after formals in macro definition `%s'", lower_case(macro_.name));
  text_.skip_white();
}

// A comma that introduces nothing is left for the check on leftover text.
void heading_parser::skip_comma_unless_last() {
  text_.skip_white();
  std::string_view before = text_.rest();
  text_.skip_comma();
  if (!text_.at_name())
    text_.resume_at(before);
}

void heading_parser::do_formals() {
  text_.skip_white();
  while (text_.at_name()) {
    formal_parameter formal = read_formal();
    if (!macro_.add_formal(formal))
      refuse("A parameter named `%s' already exists for macro `%s'", formal.name, macro_.name);
    // Nothing may follow a variadic formal: whatever does stays unread and makes the heading
    // faulty.
    if (formal.kind == formal_kind::variadic)
      break;
    skip_comma_unless_last();
  }
  // Added after the written formals, so that it is the last one, which positional_count() relies
  // on. A written formal of the same name makes add_formal() fail here.
  if (syntax_.mri() &&
      !macro_.add_formal({.name = argument_count_name, .kind = formal_kind::argument_count}))
    refuse("Reserved word `%s' used as parameter in macro `%s'", argument_count_name, macro_.name);
}

formal_parameter heading_parser::read_formal() {
  formal_parameter formal{.name = std::string(text_.get_name())};
  text_.skip_white();
  if (syntax_.normal() && text_.accept(':'))
    formal.kind = read_qualifier(formal.name);
  if (!text_.accept('='))
    return formal;

  formal.default_value = text_.get_any_string();
  text_.skip_white();
  if (formal.kind == formal_kind::required) {
    // The default is dropped with a warning only, so the heading stays sound.
    formal.default_value.clear();
    diag_.warn_where(macro_.place,
                     "Pointless default value for required parameter `%s' in macro `%s'",
                     formal.name, macro_.name);
  }
  return formal;
}

formal_kind heading_parser::read_qualifier(std::string_view formal_name) {
  text_.skip_white();
  std::string_view word = text_.get_name();
  text_.skip_white();
  if (word == "req")
    return formal_kind::required;
  if (word == "vararg")
    return formal_kind::variadic;
  if (word.empty())
    refuse("Missing parameter qualifier for `%s' in macro `%s'", formal_name, macro_.name);
  else
    refuse("`%s' is not a valid parameter qualifier for `%s' in macro `%s'", word, formal_name,
           macro_.name);
  // Reached only after refuse(), so this kind merely lets the reading go on.
  return formal_kind::optional;
}

}  // namespace

bool macro_definition::add_formal(formal_parameter formal) {
  // The index is the position the formal is about to take, so it is recorded before push_back(). A
  // duplicate name leaves both containers as they were.
  if (!formal_index.emplace(formal.name, formals.size()).second)
    return false;
  formals.push_back(std::move(formal));
  return true;
}

std::optional<size_t> macro_definition::find_formal(std::string_view formal_name) const {
  auto found = formal_index.find(formal_name);
  if (found == formal_index.end())
    return std::nullopt;
  return found->second;
}

size_t macro_definition::positional_count() const {
  // With the formals a, b and NARG the result is 2.
  bool counts_arguments = !formals.empty() && formals.back().kind == formal_kind::argument_count;
  return formals.size() - (counts_arguments ? 1 : 0);
}

bool parse_macro_heading(macro_definition& macro, std::string_view operands,
                         std::optional<std::string_view> label, const macro_syntax& syntax,
                         diagnostics& diag) {
  return heading_parser(macro, operands, syntax, diag).parse(label);
}

}  // namespace marlkit::qs
