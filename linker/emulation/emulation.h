// Everything in a link that depends on the platform goes through its emulation. The operations
// here behave as they do for a platform without wishes of its own.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "linker/input/input_loader.h"
#include "linker/layout/section_mapper.h"
#include "linker/script/link_context.h"
#include "linker/script/script_hooks.h"
#include "support/options.h"

namespace marlkit::vk {

// The codes of an emulation's long-only options start here, clear of the linker's own.
inline constexpr int first_emulation_option_code = 1000;

// The parts of the link that an emulation works with.
struct emulation_context {
  link_context link;
  file_search& search;
  output_sections& sections;
};

class vk_emulation_ops : public script_hooks, public input_hooks, public orphan_hooks {
 public:
  virtual std::string_view name() const = 0;
  virtual std::string_view default_target() const = 0;

  // The default target, unless the environment names another.
  virtual std::string choose_target() const;

  // The text of the script for a link that was given none.
  virtual std::string get_script() const = 0;

  // Options beyond the linker's own. `short_options` is written as for getopt.
  virtual std::string_view short_options() const { return {}; }
  virtual std::span<const long_option> long_options() const { return {}; }
  virtual bool handle_option(const parsed_option&) { return false; }

  void syslib(std::string_view name) override;
  void hll(std::optional<std::string_view> name) override;

  // In the order in which a link calls them.
  virtual void before_parse() = 0;
  virtual void set_symbols() {}
  virtual void after_parse();
  virtual void set_output_arch();
  virtual void create_output_section_statements() {}
  virtual void after_open() {}
  virtual void before_allocation();
  virtual void after_allocation();
  virtual void finish();

 protected:
  explicit vk_emulation_ops(const emulation_context& context)
      : link_(context.link), search_(context.search), sections_(context.sections) {}

  link_context link_;
  file_search& search_;
  output_sections& sections_;
};

}  // namespace marlkit::vk
