#include "assembler/config/rx/form_index.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "objfile/core/error.h"
#include "objfile/rx/cpu_names.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view condition_placeholder = "cnd";
// What "bcnd" and its like carry when written out as they are. No field has room for it.
constexpr uint16_t no_condition = 263;

struct operand_word {
  std::string_view name;
  form_value role;
  token_kind kind;
};

constexpr operand_word operand_words[] = {
    {"Rs", form_value::Rs, token_kind::reg},       {"Rt", form_value::Rt, token_kind::reg},
    {"Rd", form_value::Rd, token_kind::reg},       {"Ri", form_value::Ri, token_kind::reg},
    {"Rb", form_value::Rb, token_kind::reg},       {"CR", form_value::CR, token_kind::creg},
    {"flag", form_value::flag, token_kind::flag},  {"imm", form_value::imm, token_kind::expr},
    {"dsp", form_value::dsp, token_kind::expr},    {"dsp2", form_value::dsp2, token_kind::expr},
    {"label", form_value::label, token_kind::expr}};

// A size that a form's syntax allows where it writes the size's own suffix or one of the markers
// that stand for several sizes. A statement that leaves out a suffix that its form allows is of the
// last size here that the suffix stands for: .l, or .w where only .b and .w are (so that
// `movu [r1+], r2` moves a word).
struct suffix {
  rx_size_suffix size;
  std::string_view markers;
  uint8_t scale;
};

constexpr suffix suffixes[] = {{rx_size_suffix::b, ".sz .bw .mi", 0},
                               {rx_size_suffix::w, ".sz .bw .mi", 1},
                               {rx_size_suffix::uw, ".mi", 1},
                               {rx_size_suffix::l, ".sz .mi", 2},
                               {rx_size_suffix::ub, "", 0},
                               {rx_size_suffix::s, "", 0},
                               {rx_size_suffix::a, "", 0}};

// A size's code in a form's size field. One that has none gets a number past the codes, which fits
// no size field.
uint8_t size_code(rx_size_suffix size) {
  return static_cast<uint8_t>(std::ranges::find(rx_sizes_by_code, size) - rx_sizes_by_code.begin());
}

// Takes the first of a list of words with blanks between them.
std::string_view take_listed(std::string_view& list) {
  const std::string_view word = list.substr(0, list.find(' '));
  list.remove_prefix(std::min(word.size() + 1, list.size()));
  return word;
}

bool lists(std::string_view list, std::string_view word) {
  while (!list.empty()) {
    if (take_listed(list) == word)
      return true;
  }
  return false;
}

struct syntax_item {
  std::string_view text;
  bool optional;
};

// Takes one word or punctuation mark, and the blank behind it.
syntax_item take_item(std::string_view& syntax) {
  size_t length = 1;
  const bool is_word = character_token(syntax.front()) == token_kind::other_character;
  while (is_word && length < syntax.size() && is_alnum(syntax[length]))
    ++length;
  const syntax_item item{syntax.substr(0, length), syntax.substr(length).starts_with('?')};
  syntax.remove_prefix(length + item.optional);
  syntax.remove_prefix(syntax.starts_with(' '));
  return item;
}

}  // namespace

form_index::form_index() {
  for (const instruction_form& form : instruction_forms()) {
    for (std::string_view list = form.mnemonics; !list.empty();) {
      const std::string_view entry = take_listed(list);
      const size_t equals = entry.find('=');
      const uint64_t op =
          equals == entry.npos ? 0 : parse_unsigned(entry.substr(equals + 1), 10).value;
      enter_mnemonic(entry.substr(0, equals))
          .forms.push_back({.form = &form, .op = static_cast<uint8_t>(op)});
    }
  }
  for (std::string_view list = formless_mnemonics; !list.empty();)
    enter_mnemonic(take_listed(list));
}

form_index::mnemonic& form_index::enter_mnemonic(std::string_view name) {
  if (const reserved_word* known = words_.find(word_key(name)))
    return mnemonics_[known->forms];

  const auto index = static_cast<uint16_t>(mnemonics_.size());
  words_.add(name, {token_kind::mnemonic, no_condition, index});
  if (name.ends_with(condition_placeholder)) {
    const std::string prefix(name.substr(0, name.size() - condition_placeholder.size()));
    for (const rx_condition& condition : rx_conditions) {
      for (std::string_view spelling : {condition.other_name, condition.name}) {
        if (condition.in_mnemonics && !spelling.empty())
          words_.add(prefix + std::string(spelling),
                     {token_kind::mnemonic, condition.number, index});
      }
    }
  }
  return mnemonics_.emplace_back(mnemonic{.name = name});
}

uint16_t form_index::plant(mnemonic& known) {
  known.root = static_cast<uint16_t>(nodes_.size());
  nodes_.emplace_back();
  for (const form_match& match : known.forms)
    add_spellings(known.root, 1, match.form->syntax, match);
  return known.root;
}

// Adds every way to write what is left of `syntax`, whose next token would be number `token`. A
// word of the syntax that is no operand, suffix or mark is a slip in the forms table, which stops
// the program: no statement could reach the form.
void form_index::add_spellings(uint16_t from, uint8_t token, std::string_view syntax,
                               form_match match) {
  if (syntax.empty())
    return nodes_[from].matches.push_back(match);

  const syntax_item item = take_item(syntax);
  const auto go_on_with = [&](token_kind kind, const form_match& so_far) {
    add_spellings(child(from, kind), token + 1, syntax, so_far);
  };
  const auto* operand = std::ranges::find(operand_words, item.text, &operand_word::name);
  if (operand != std::end(operand_words)) {
    form_match with_operand = match;
    with_operand.token_of[static_cast<size_t>(operand->role)] = token;
    go_on_with(operand->kind, with_operand);
  } else if (item.text.starts_with('.')) {
    bool allowed = false;
    for (const suffix& choice : suffixes) {
      if (item.text != rx_size_suffix_name(choice.size) && !lists(choice.markers, item.text))
        continue;
      allowed = true;
      match.size_code = size_code(choice.size);
      match.scale = choice.scale;
      go_on_with(size_suffix_token(choice.size), match);
    }
    if (!allowed)
      _oxl_abort();
  } else if (const token_kind mark = character_token(item.text.front());
             mark != token_kind::other_character) {
    go_on_with(mark, match);
  } else {
    _oxl_abort();
  }

  if (item.optional)
    add_spellings(from, token, syntax, match);
}

uint16_t form_index::child(uint16_t parent, token_kind kind) {
  if (nodes_[parent].after(kind) == form_node::none) {
    nodes_[parent].next[static_cast<size_t>(kind)] = static_cast<uint16_t>(nodes_.size());
    nodes_.emplace_back();
  }
  return nodes_[parent].after(kind);
}

}  // namespace marlkit::qs
