/*
 * Turns the number of a numbered or dollar label, with a count of its definitions, into a symbol
 * name, and such a name back into words for a message. The counts only grow: ending the dollar
 * labels' scope leaves their entries alone, so a later definition cannot reuse an earlier name. A
 * definition has to be counted before the name of its current instance is asked for.
 */
#include "assembler/expr/local_labels.h"

#include "support/ascii.h"
#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::qs {
namespace {

constexpr char dollar_label_mark = '\x01';
constexpr char fb_label_mark = '\x02';

// The number 0 has no digits.
void append_number(std::string& name, uint64_t number) {
  if (number != 0)
    name += std::to_string(number);
}

// Label 1 at instance 2 gives ".L1", the mark and "2" for the current definition, and "3" at the
// end for the next. The mark also keeps the two numbers apart.
std::string generated_name(uint64_t label, char mark, uint64_t instance, label_instance which) {
  std::string name = ".L";
  append_number(name, label);
  name += mark;
  append_number(name, which == label_instance::next ? instance + 1 : instance);
  return name;
}

uint64_t take_number(std::string_view& text) {
  uint64_t number = 0;
  for (; !text.empty() && is_digit(text.front()); text.remove_prefix(1))
    number = number * 10 + hex_value(text.front());
  return number;
}

bool take(std::string_view& text, char c) {
  if (!text.starts_with(c))
    return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::string local_labels::fb_label_name(uint64_t label, label_instance which) const {
  const auto found = fb_instances_.find(label);
  const uint64_t instance = found == fb_instances_.end() ? 0 : found->second;
  return generated_name(label, fb_label_mark, instance, which);
}

void local_labels::define_dollar_label(uint64_t label) {
  dollar_label& entry = dollar_labels_[label];
  ++entry.instance;
  // An entry from an earlier scope counts as undefined, yet its instance lives on.
  entry.scope = scope_;
}

bool local_labels::dollar_label_defined(uint64_t label) const {
  const auto found = dollar_labels_.find(label);
  return found != dollar_labels_.end() && found->second.scope == scope_;
}

std::string local_labels::dollar_label_name(uint64_t label, label_instance which) const {
  const auto found = dollar_labels_.find(label);
  const uint64_t instance = found == dollar_labels_.end() ? 0 : found->second.instance;
  return generated_name(label, dollar_label_mark, instance, which);
}

bool is_generated_name(std::string_view name) {
  return contains(name, dollar_label_mark) || contains(name, fb_label_mark);
}

std::string decode_local_label_name(std::string_view name) {
  std::string_view rest = name;
  take(rest, '.');
  if (!take(rest, 'L'))
    return std::string(name);

  // No digits read as 0, which matches how append_number leaves a 0 out.
  const uint64_t label = take_number(rest);
  const bool is_dollar_label = take(rest, dollar_label_mark);
  if (!is_dollar_label && !take(rest, fb_label_mark))
    return std::string(name);
  return format(tr("\"%d\" (instance number %d of a %s label)"), label, take_number(rest),
                is_dollar_label ? "dollar" : "fb");
}

}  // namespace marlkit::qs
