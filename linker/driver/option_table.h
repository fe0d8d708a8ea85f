// The linker's options: one table from which both the parser and the usage text are made.
#pragma once

#include <span>

#include "linker/driver/option_context.h"
#include "support/options.h"

namespace marlkit::vk {

// How the usage text shows a long name. All but `exactly_two_dashes` accept one dash or two.
enum class dash_style { one_dash, two_dashes, exactly_two_dashes, unlisted };

struct vk_option {
  const char* long_name;  // May be null.
  char letter;            // May be 0.
  dash_style style;
  argument_kind argument;
  option_action* action;
  const char* help = nullptr;  // Without one, the row joins the usage line of the row above.
  const char* argument_name = nullptr;
};

// In the order of the usage text.
std::span<const vk_option> vk_options();

}  // namespace marlkit::vk
