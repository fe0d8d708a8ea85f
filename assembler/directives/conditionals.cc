/*
 * Keeps a stack with one frame for each open conditional, and the top frame alone decides whether
 * statements are skipped. Opening directives work out their condition and push a frame, .elseif
 * and .else change the top one, and .endif pops it. A frame opened in skipped text is dead from
 * the start, which is how the skipping reaches nested conditionals without looking further down
 * the stack. Frames also record the macro depth at which they were opened, so that the end of an
 * expansion can find and drop those it left open.
 */
#include "assembler/directives/conditionals.h"

#include <algorithm>

#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// Prefixes are enough: ".if" covers .ifdef and .ifeqs, and ".else" covers .elseif and .elsec.
// These must be seen even in skipped text, or the nesting would be lost.
constexpr std::string_view conditional_prefixes[] = {".if", ".else", ".endif", ".endc"};

bool compares_with_zero(int64_t value, expr_op comparison) {
  switch (comparison) {
    case EXPR_EQ: return value == 0;
    case EXPR_LT: return value < 0;
    case EXPR_LE: return value <= 0;
    case EXPR_GE: return value >= 0;
    case EXPR_GT: return value > 0;
    // EXPR_NE, which plain .if uses as well, ends up here.
    default: return value != 0;
  }
}

}  // namespace

pseudo_op_rows conditionals::rows() {
  constexpr address_need anywhere = address_need::any;
  return {
      {"if", [this] { s_if(EXPR_NE); }, anywhere},
      {"ifeq", [this] { s_if(EXPR_EQ); }, anywhere},
      {"ifne", [this] { s_if(EXPR_NE); }, anywhere},
      {"iflt", [this] { s_if(EXPR_LT); }, anywhere},
      {"ifle", [this] { s_if(EXPR_LE); }, anywhere},
      {"ifge", [this] { s_if(EXPR_GE); }, anywhere},
      {"ifgt", [this] { s_if(EXPR_GT); }, anywhere},
      {"ifdef", [this] { s_ifdef(wanted::yes); }, anywhere},
      {"ifndef", [this] { s_ifdef(wanted::no); }, anywhere},
      {"ifnotdef", [this] { s_ifdef(wanted::no); }, anywhere},
      {"ifb", [this] { s_ifb(wanted::yes); }},
      {"ifnb", [this] { s_ifb(wanted::no); }},
      {"ifc", [this] { s_ifc(wanted::yes); }, anywhere},
      {"ifnc", [this] { s_ifc(wanted::no); }, anywhere},
      {"ifeqs", [this] { s_ifeqs(wanted::yes); }, anywhere},
      {"ifnes", [this] { s_ifeqs(wanted::no); }, anywhere},
      {"elseif", [this] { s_elseif(); }},
      {"else", [this] { s_else(); }, anywhere},
      {"elsec", [this] { s_else(); }, anywhere},
      {"endif", [this] { s_endif(); }, anywhere},
      {"endc", [this] { s_endif(); }, anywhere},
  };
}

bool conditionals::at_conditional_directive() const {
  return std::ranges::any_of(conditional_prefixes, [this](std::string_view prefix) {
    return starts_with_ignoring_case(cursor.rest(), prefix);
  });
}

// Whether the innermost conditional decides what the listing shows.
bool conditionals::controls_listing() const {
  // The second frame from the top is the enclosing conditional. If it is skipping, the listing
  // must not be switched on by a branch inside it.
  bool inside_skipped_text = frames_.size() > 1 && frames_[frames_.size() - 2].ignoring;
  return chosen.lists(list_no_false_conditionals) && !inside_skipped_text;
}

void conditionals::follow_with_listing() {
  if (controls_listing())
    listing.listing_list(ignoring() ? listing_switch::off_from_next_line : listing_switch::on);
}

void conditionals::open_frame(bool holds) {
  // Read before the push, since afterwards ignoring() would answer for the new frame and not for
  // the enclosing one.
  bool dead_tree = ignoring();
  frames_.push_back({.if_place = diag.where(),
                     .macro_nest = input.macro_nest(),
                     .ignoring = dead_tree || !holds,
                     .dead_tree = dead_tree});
  if (ignoring())
    follow_with_listing();
}

// In skipped text the operand need not make sense.
int64_t conditionals::read_condition(const char* complaint) {
  if (ignoring()) {
    cursor.skip_to_end_of_statement();
    return 0;
  }
  expression value = read_expression(PARSE_EVALUATE);
  // After the complaint the number part is still used, so the caller goes on to open its frame and
  // the matching .endif has something to close.
  if (!value.is_constant())
    diag.bad(complaint);
  return value.add_number;
}

void conditionals::s_if(expr_op comparison) {
  // The operand is read before the frame is opened, so whether it is evaluated depends on the
  // surrounding text and not on this condition.
  int64_t value = read_condition("non-constant expression in \".if\" statement");
  open_frame(compares_with_zero(value, comparison));
  end_operands();
}

void conditionals::s_ifdef(wanted defined) {
  cursor.skip_blank();
  if (!cursor.is_name_beginner(cursor.peek()))
    return reject("invalid identifier for \".ifdef\"");
  const asm_symbol* symbol = symbols.find(cursor.read_name());
  // The names of registers do not count as defined, nor does a symbol that has only been referred
  // to.
  bool is_defined = symbol && has_definition(*symbol) && symbol->section != &symbols.reg_section;
  // For .ifndef with an unknown name, is_defined is false and gives wanted::no, which equals the
  // argument, so the branch is taken.
  open_frame(wanted{is_defined} == defined);
  cursor.demand_empty_rest_of_line();
}

void conditionals::s_ifb(wanted blank) {
  open_frame(wanted{cursor.is_it_end_of_statement()} == blank);
  cursor.ignore_rest_of_line();
}

// Single quotes are part of the string; two in a row inside them stand for one.
std::string conditionals::get_mri_string(char terminator) {
  cursor.skip_blank();
  std::string text;
  if (cursor.accept('\'')) {
    text += '\'';
    while (!cursor.at_end_of_statement()) {
      text += cursor.next();
      // A quote followed by another goes into the text once and reading continues; a lone one ends
      // the string. Thus 'it''s' gives 'it's', outer quotes included.
      if (text.back() == '\'' && !cursor.accept('\''))
        break;
    }
    cursor.skip_blank();
    return text;
  }
  while (cursor.peek() != terminator && !cursor.at_end_of_statement())
    text += cursor.next();
  // Blanks before the terminator are dropped. For text of blanks only, npos + 1 wraps to 0 and the
  // result is empty.
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

void conditionals::s_ifc(wanted equal) {
  std::string first = get_mri_string(',');
  // The frame is opened even after this complaint, so that the .endif still has its match.
  if (!cursor.accept(','))
    diag.bad("bad format for ifc or ifnc");
  open_frame(wanted{first == get_mri_string(comment_char)} == equal);
  end_operands();
}

void conditionals::s_ifeqs(wanted equal) {
  std::optional<std::string> first = cursor.demand_copy_C_string();
  if (!first)
    return;
  if (!accept_comma())
    return reject(".ifeqs syntax error");
  std::optional<std::string> second = cursor.demand_copy_C_string();
  // A second string that could not be read compares as an empty one, and the frame is opened all
  // the same.
  open_frame(wanted{first == second.value_or("")} == equal);
  if (second)
    cursor.demand_empty_rest_of_line();
}

// Needs an open frame whose else_seen is set; both callers have checked that.
void conditionals::point_to_previous_else() {
  diag.bad_where(frames_.back().else_place, "here is the previous \"else\"");
  diag.bad_where(frames_.back().if_place, "here is the previous \"if\"");
}

void conditionals::s_elseif() {
  if (frames_.empty())
    return reject("\".elseif\" without matching \".if\"");
  frame& current = frames_.back();
  if (current.else_seen) {
    diag.bad("\".elseif\" after \".else\"");
    point_to_previous_else();
  } else {
    current.else_place = diag.where();
    // If the branch before this one was taken, no later one may be. After .if 1 the tree is dead
    // here; after .if 0 it is not.
    current.dead_tree = current.dead_tree || !current.ignoring;
    // Set before the operand is read, because read_condition asks ignoring(): a dead tree skips
    // the operand, while a live one must evaluate it although the previous branch was skipped.
    current.ignoring = current.dead_tree;
  }
  int64_t value = read_condition("non-constant expression in \".elseif\" statement");
  current.ignoring = current.dead_tree || value == 0;
  follow_with_listing();
  cursor.demand_empty_rest_of_line();
}

void conditionals::s_else() {
  if (frames_.empty()) {
    diag.bad("\".else\" without matching \".if\"");
  } else if (frame& current = frames_.back(); current.else_seen) {
    diag.bad("duplicate \"else\"");
    point_to_previous_else();
  } else {
    current.else_place = diag.where();
    current.else_seen = true;
    // Taken only if nothing was taken before: .if 0 then .else gives ignoring false, but in .if 1,
    // .elseif, .else the dead tree keeps it true.
    current.ignoring = current.dead_tree || !current.ignoring;
    follow_with_listing();
  }
  end_operands();
}

void conditionals::s_endif() {
  if (frames_.empty()) {
    diag.bad("\".endif\" without \".if\"");
  } else {
    // This has to come before the pop, as both tests look at the frame being closed and the one
    // around it.
    if (ignoring() && controls_listing())
      listing.listing_list(listing_switch::on);
    frames_.pop_back();
  }
  end_operands();
}

// Callers make sure that a frame is open.
void conditionals::point_to_unterminated() {
  const frame& open = frames_.back();
  diag.bad_where(open.if_place, "here is the start of the unterminated conditional");
  if (open.else_seen)
    diag.bad_where(open.else_place, "here is the \"else\" of the unterminated conditional");
}

void conditionals::cond_finish_check() {
  if (frames_.empty())
    return;
  diag.bad("end of file inside conditional");
  point_to_unterminated();
}

void conditionals::cond_finish_check(int macro_nest) {
  // A conditional opened outside the expansion has a smaller depth and may stay open: at the end
  // of depth 2, a frame from depth 1 is no error.
  if (frames_.empty() || frames_.back().macro_nest < macro_nest)
    return;
  diag.bad("end of macro inside conditional");
  point_to_unterminated();
}

void conditionals::cond_exit_macro(int macro_nest) {
  // Popping stops at the first frame from a shallower depth, so the conditionals around the macro
  // call survive.
  while (!frames_.empty() && frames_.back().macro_nest >= macro_nest)
    frames_.pop_back();
}

}  // namespace marlkit::qs
