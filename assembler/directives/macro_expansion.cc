/*
 * Copies a body to the output with values in place of its formals. run() picks a handler by the
 * next character, and each handler takes at least that character, so the loop moves on. Names go
 * through substitute(), which asks macro_arguments for the value. Normal syntax replaces only
 * names after `\` or `&`; the others also replace bare names outside quotes. The output is
 * appended to and not cleared, so one text can hold several copies.
 */
#include "assembler/directives/macro_expansion.h"

#include <algorithm>

#include "assembler/input/input_stack.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view local_keyword = "LOCAL";

// The letters go on where the digits end.
size_t mri_argument_number(char c) {
  // `0` to `9` give 0 to 9, `a` or `A` gives 10 and `z` gives 35. The caller has checked
  // is_alnum().
  return static_cast<size_t>(is_digit(c) ? c - '0' : to_lower(c) - 'a' + 10);
}

class body_expander {
 public:
  body_expander(std::string& out, macro_arguments& arguments, body_kind kind,
                expansion_counters& counters, const macro_syntax& syntax, diagnostics& diag)
      : out_(out),
        arguments_(arguments),
        kind_(kind),
        counters_(counters),
        syntax_(syntax),
        diag_(diag),
        body_(arguments.macro().body, syntax) {}

  bool run();

 private:
  void copy_plain_text();
  void expand_ampersand();
  bool expand_backslash();
  bool copy_literal_text();
  void expand_bare_name();
  void expand_mri_presence_test();
  bool substitute(std::string_view name, std::string_view introducer);
  bool at_statement_start() const;
  void define_locals();
  source_place current_place() const;

  std::string& out_;
  macro_arguments& arguments_;
  body_kind kind_;
  expansion_counters& counters_;
  const macro_syntax& syntax_;
  diagnostics& diag_;
  macro_scanner body_;
  bool in_quotes_ = false;
};

bool body_expander::run() {
  while (!body_.at_end()) {
    char c = body_.peek();
    if (c == '&') {
      expand_ampersand();
    } else if (c == '\\') {
      if (!expand_backslash())
        return false;
    } else if (syntax_.normal()) {
      copy_plain_text();
    } else if (body_.at_name() && !in_quotes_) {
      expand_bare_name();
    } else if (syntax_.mri() && body_.rest().starts_with("==")) {
      expand_mri_presence_test();
    } else {
      // Quotes shield bare names only; `&` and `\` are tested earlier and work inside them too.
      if (c == '"' || (c == '\'' && syntax_.mri()))
        in_quotes_ = !in_quotes_;
      out_ += body_.take();
    }
  }
  return true;
}

void body_expander::copy_plain_text() {
  std::string_view rest = body_.rest();
  auto stop = std::ranges::find_if(rest, [](char c) { return c == '&' || c == '\\'; });
  out_ += body_.take(static_cast<size_t>(stop - rest.begin()));
}

// A name that is no formal stays as it was written.
bool body_expander::substitute(std::string_view name, std::string_view introducer) {
  // An empty name, as after a lone `&`, is no formal, so just the introducer is written.
  std::optional<std::string_view> value = arguments_.value_of(name);
  if (value)
    out_ += *value;
  else
    out_.append(introducer).append(name);
  check_expansion_size(out_.size(), 1, diag_);
  return value.has_value();
}

void body_expander::expand_ampersand() {
  body_.take();
  if (!syntax_.mri()) {
    // A second "&" may close the name of a formal; after anything else it is an operator.
    if (substitute(body_.get_name(), "&"))
      body_.accept('&');
  } else if (body_.accept('&')) {
    substitute(body_.get_name(), "&&");
  } else {
    out_ += '&';
  }
}

bool body_expander::expand_backslash() {
  body_.take();
  if (body_.accept('('))
    return copy_literal_text();
  char c = body_.peek();
  if (body_.accept('@')) {
    append_decimal(out_, counters_.macro_number);
  } else if (body_.accept('&')) {
    out_ += "\\&";
  } else if (syntax_.mri() && is_alnum(c)) {
    body_.take();
    out_ += arguments_.value_at(mri_argument_number(c));
    check_expansion_size(out_.size(), 1, diag_);
  } else {
    std::string_view name = body_.get_name();
    // A quote right after the name is dropped, so that text can follow directly: with r1 for reg,
    // `\reg'x` gives r1x.
    substitute(name, "\\");
    if (!name.empty())
      body_.accept('\'');
  }
  return true;
}

bool body_expander::copy_literal_text() {
  // `\()` copies nothing and so can part a name from the text after it. Without a `)` the rest of
  // the body is copied, accept() fails and the expansion ends.
  size_t length = body_.rest().find(')');
  if (length == std::string_view::npos)
    diag_.bad_where(current_place(), "missing `)'");
  out_ += body_.take(length);
  return body_.accept(')');
}

void body_expander::expand_bare_name() {
  std::string_view name = body_.get_name();
  if (kind_ == body_kind::macro && equals_ignoring_case(name, local_keyword) &&
      is_blank(body_.peek()) && at_statement_start())
    define_locals();
  else
    substitute(name, "");
}

bool body_expander::at_statement_start() const {
  // Judged by the output so far: a statement starts after a line end, a label's colon, or nothing
  // but blanks.
  size_t last = out_.find_last_not_of(" \t");
  return last == std::string::npos || is_end_of_line(out_[last]) || out_[last] == ':';
}

void body_expander::define_locals() {
  for (body_.skip_white(); body_.at_name(); body_.skip_comma()) {
    std::string_view name = body_.get_name();
    // The first label is .LL0001 and the 26th .LL001a. The counter runs on across expansions, so
    // that two calls get different labels, and moves only when the name was accepted.
    if (arguments_.add_local(name, format(".LL%04x", counters_.local_labels + 1)))
      ++counters_.local_labels;
    else
      diag_.bad_where(current_place(), "`%s' was already used as parameter (or another local) name",
                      name);
  }
}

void body_expander::expand_mri_presence_test() {
  std::string_view introducer = body_.take(2);
  std::string_view name = body_.get_name();
  // A default does not count as given: `==x` becomes -1 for a non-empty argument and 0 for an
  // empty one.
  if (std::optional<std::string_view> actual = arguments_.actual_of(name))
    out_ += actual->empty() ? "0" : "-1";
  else
    out_.append(introducer).append(name);
}

source_place body_expander::current_place() const {
  const macro_definition& macro = arguments_.macro();
  source_place place = macro.place;
  if (kind_ == body_kind::macro) {
    // A macro's body begins with the end of its heading line, so a fault on the next line has one
    // newline before it and is placed one line below the heading.
    std::string_view done(macro.body.data(), macro.body.size() - body_.rest().size());
    place.line += static_cast<uint32_t>(std::ranges::count(done, '\n'));
  }
  return place;
}

}  // namespace

bool macro_expand_body(std::string& out, macro_arguments& arguments, body_kind kind,
                       expansion_counters& counters, const macro_syntax& syntax,
                       diagnostics& diag) {
  bool complete = body_expander(out, arguments, kind, counters, syntax, diag).run();
  // Catches plain text, which substitute() does not measure. Copies already in `out` count too.
  check_expansion_size(out.size(), 1, diag);
  return complete;
}

void check_expansion_size(uint64_t piece_size, uint64_t count, diagnostics& diag) {
  // Dividing avoids a product that could wrap round. Were the limit 100, three pieces of 33 would
  // pass, since 100 / 3 is 33, and three of 34 would not. Testing for 0 first avoids dividing by
  // it.
  if (count != 0 && piece_size > input_stack::longest_text / count)
    diag.fatal("expansion is too large");
}

}  // namespace marlkit::qs
