// The directives that shape the listing. Without one they are only checked.
#pragma once

#include "assembler/directives/directive_group.h"

namespace marlkit::qs {

class listing_directives : public directive_group {
 public:
  using directive_group::directive_group;

  pseudo_op_rows rows();

  // "height[, width]"
  void listing_psize();

 private:
  void listing_eject();
  void listing_nolist();
  void listing_nopage();
  void listing_llen();
  void listing_title(listing_mark mark);
};

}  // namespace marlkit::qs
