// Conditional assembly: the .if family, and the stack of open conditionals that tells the reader
// which statements to skip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/directives/directive_group.h"

namespace marlkit::qs {

class conditionals : public directive_group {
 public:
  using directive_group::directive_group;

  pseudo_op_rows rows();

  bool ignoring() const { return !frames_.empty() && frames_.back().ignoring; }
  // Whether the statement at the cursor is to be skipped. Conditional directives never are.
  bool ignore_input() const { return ignoring() && !at_conditional_directive(); }

  // These report the innermost conditional that is still open at the end of the input, or that the
  // expansion at that depth has left open.
  void cond_finish_check();
  void cond_finish_check(int macro_nest);

  // Forgets the conditionals opened at that depth of expansion or deeper.
  void cond_exit_macro(int macro_nest);

 private:
  enum class wanted : bool { no, yes };

  struct frame {
    source_place if_place;
    source_place else_place = {};  // of the latest .else or .elseif
    int macro_nest = 0;
    bool else_seen = false;
    bool ignoring = false;
    bool dead_tree = false;  // no further branch may be taken
  };

  void s_if(expr_op comparison);
  void s_ifdef(wanted defined);
  void s_ifb(wanted blank);
  void s_ifc(wanted equal);
  void s_ifeqs(wanted equal);
  void s_elseif();
  void s_else();
  void s_endif();

  bool at_conditional_directive() const;
  void open_frame(bool holds);
  int64_t read_condition(const char* complaint);
  std::string get_mri_string(char terminator);
  bool controls_listing() const;
  void follow_with_listing();
  void point_to_previous_else();
  void point_to_unterminated();

  std::vector<frame> frames_;
};

}  // namespace marlkit::qs
