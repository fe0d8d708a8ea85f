#include "objfile/elf/link/complex_expression.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "objfile/core/error.h"

namespace marlkit {
namespace {

// Also bounds the depth of the recursion.
constexpr size_t longest_expression = 4096;

enum class operation {
  negate,
  complement,
  logical_not,
  shift_left,
  shift_right,
  equal,
  not_equal,
  less_or_equal,
  greater_or_equal,
  less,
  greater,
  logical_and,
  logical_or,
  multiply,
  divide,
  remainder,
  exclusive_or,
  bit_or,
  bit_and,
  add,
  subtract,
};

struct operator_spelling {
  std::string_view text;
  operation kind;
};

// The first match wins, so a spelling comes before those that it begins with.
constexpr operator_spelling spellings[] = {
    {"0-", operation::negate},
    {"<<", operation::shift_left},
    {">>", operation::shift_right},
    {"==", operation::equal},
    {"!=", operation::not_equal},
    {"<=", operation::less_or_equal},
    {">=", operation::greater_or_equal},
    {"&&", operation::logical_and},
    {"||", operation::logical_or},
    {"~", operation::complement},
    {"!", operation::logical_not},
    {"*", operation::multiply},
    {"/", operation::divide},
    {"%", operation::remainder},
    {"^", operation::exclusive_or},
    {"|", operation::bit_or},
    {"&", operation::bit_and},
    {"+", operation::add},
    {"-", operation::subtract},
    {"<", operation::less},
    {">", operation::greater},
};

bool is_unary(operation kind) {
  return kind == operation::negate || kind == operation::complement ||
         kind == operation::logical_not;
}

template <typename Number>
bool has_quotient(Number dividend, Number divisor) {
  using limits = std::numeric_limits<Number>;
  const bool overflows = limits::is_signed && dividend == limits::min() && divisor == Number(-1);
  return divisor != 0 && !overflows;
}

// `Number` is the type that the operands have where their sign matters.
template <typename Number>
std::optional<uint64_t> apply(operation kind, uint64_t a, uint64_t b) {
  constexpr uint64_t width = 64;
  const auto x = static_cast<Number>(a);
  const auto y = static_cast<Number>(b);
  if ((kind == operation::divide || kind == operation::remainder) && !has_quotient(x, y))
    return oxl_fail(library_error::bad_value, std::nullopt);

  switch (kind) {
    case operation::negate: return 0 - a;
    case operation::complement: return ~a;
    case operation::logical_not: return a == 0;
    case operation::shift_left: return b < width ? a << b : 0;
    case operation::shift_right: return b < width ? x >> b : x >> (width - 1) >> 1;
    case operation::equal: return a == b;
    case operation::not_equal: return a != b;
    case operation::less_or_equal: return x <= y;
    case operation::greater_or_equal: return x >= y;
    case operation::less: return x < y;
    case operation::greater: return x > y;
    case operation::logical_and: return a != 0 && b != 0;
    case operation::logical_or: return a != 0 || b != 0;
    case operation::multiply: return a * b;
    case operation::divide: return x / y;
    case operation::remainder: return x % y;
    case operation::exclusive_or: return a ^ b;
    case operation::bit_or: return a | b;
    case operation::bit_and: return a & b;
    case operation::add: return a + b;
    case operation::subtract: return a - b;
  }
  return std::nullopt;
}

class evaluator {
 public:
  evaluator(std::string_view text, complex_arithmetic arithmetic, uint64_t dot,
            complex_name_resolver& names)
      : rest_(text), arithmetic_(arithmetic), dot_(dot), names_(names) {}

  std::optional<uint64_t> expression() {
    if (rest_.empty())
      return oxl_fail(library_error::invalid_operation, std::nullopt);
    if (accept("."))
      return dot_;
    if (accept("#"))
      return number(16);
    if (rest_[0] == 's' || rest_[0] == 'S')
      return named_value();
    for (const operator_spelling& spelling : spellings) {
      if (accept(spelling.text))
        return operate(spelling.kind);
    }
    oxl_report("unknown operator '%c' in complex symbol", rest_[0]);
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  }

 private:
  bool accept(std::string_view text) {
    if (!rest_.starts_with(text))
      return false;
    rest_.remove_prefix(text.size());
    return true;
  }

  void skip_separator() { rest_.remove_prefix(std::min<size_t>(1, rest_.size())); }

  uint64_t number(int base) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(rest_.begin(), rest_.end(), value, base);
    rest_.remove_prefix(end - rest_.begin());
    return error == std::errc::result_out_of_range ? UINT64_MAX : value;
  }

  std::optional<uint64_t> named_value() {
    const bool sections_first = rest_[0] == 'S';
    rest_.remove_prefix(1);
    const uint64_t length = number(10);
    if (length >= rest_.size())
      return oxl_fail(library_error::invalid_operation, std::nullopt);
    const std::string_view name = rest_.substr(1, length);
    rest_.remove_prefix(1 + length);

    auto value = sections_first ? names_.resolve_section(name) : names_.resolve_symbol(name);
    if (!value)
      value = sections_first ? names_.resolve_symbol(name) : names_.resolve_section(name);
    if (!value) {
      oxl_report("undefined %s reference in complex symbol: %s",
                 sections_first ? "section" : "symbol", name);
    }
    return value;
  }

  std::optional<uint64_t> operate(operation kind) {
    accept(":");
    const std::optional<uint64_t> first = expression();
    if (!first)
      return std::nullopt;

    std::optional<uint64_t> second = 0;
    if (!is_unary(kind)) {
      skip_separator();
      second = expression();
    }
    if (!second)
      return std::nullopt;
    return arithmetic_ == complex_arithmetic::signed_values
               ? apply<int64_t>(kind, *first, *second)
               : apply<uint64_t>(kind, *first, *second);
  }

  std::string_view rest_;
  complex_arithmetic arithmetic_;
  uint64_t dot_;
  complex_name_resolver& names_;
};

}  // namespace

std::optional<uint64_t> eval_symbol(std::string_view text, complex_arithmetic arithmetic,
                                    uint64_t dot, complex_name_resolver& names) {
  if (text.size() > longest_expression)
    return oxl_fail(library_error::invalid_operation, std::nullopt);
  return evaluator(text, arithmetic, dot, names).expression();
}

}  // namespace marlkit
