/*
 * Keeps the table of emulations and answers questions from it: making one by name, listing the
 * names, and listing their options. All of these walk the same table, so a new row is enough to
 * make an emulation selectable and have it appear in the help text.
 */
#include "linker/emulation/emulation_list.h"

#include <array>
#include <utility>

#include "linker/emulation/rx_emulation.h"
#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::vk {

namespace {

struct emulation_entry {
  std::string_view name;
  std::unique_ptr<vk_emulation_ops> (*make)(const emulation_context& context);
  void (*list_options)(FILE* stream);  // Null for an emulation without options.
};

// Gives the constructors of different classes one function type, so that the table can hold a
// plain pointer to each.
template <typename Emulation>
std::unique_ptr<vk_emulation_ops> make_emulation(const emulation_context& context) {
  return std::make_unique<Emulation>(context);
}

constexpr std::array vk_emulations = {
    emulation_entry{rx_emulation::emulation_name, make_emulation<rx_emulation>,
                    rx_emulation::list_options},
};

}  // namespace

std::unique_ptr<vk_emulation_ops> vkemul_choose_mode(std::string_view name,
                                                     const emulation_context& context) {
  constexpr std::string_view optional_prefix = "zvk";
  // The prefix may be left out: "zvkelf32rx" and "elf32rx" select the same emulation. The error
  // message below shows the name without it.
  if (name.starts_with(optional_prefix))
    name.remove_prefix(optional_prefix.size());
  for (const emulation_entry& emulation : vk_emulations) {
    if (emulation.name == name)
      return emulation.make(context);
  }

  diagnostics& messages = context.link.messages;
  messages.einfo("%P: unrecognised emulation mode: %s\n", name);
  messages.einfo("Supported emulations: ");
  vkemul_list_emulations(stderr);
  // Ends the program, which is why no return value follows.
  messages.fatal("%F\n");
}

std::vector<std::string_view> vkemul_names() {
  std::vector<std::string_view> names;
  names.reserve(std::size(vk_emulations));
  for (const emulation_entry& emulation : vk_emulations)
    names.push_back(emulation.name);
  return names;
}

void vkemul_list_emulations(FILE* stream) {
  const char* separator = "";
  // The exchange yields the empty string for the first name and a space from then on, so the list
  // has no space at either end.
  for (const std::string_view name : vkemul_names())
    print_to(stream, "%s%s", std::exchange(separator, " "), name);
}

void vkemul_list_emulation_options(FILE* stream) {
  bool any_listed = false;
  for (const emulation_entry& emulation : vk_emulations) {
    if (!emulation.list_options)
      continue;
    print_to(stream, "%s: \n", emulation.name);
    emulation.list_options(stream);
    any_listed = true;
  }
  // Printed only when no row has a lister, so that the heading in the help text is not followed by
  // nothing.
  if (!any_listed)
    put_to(stream, tr("  no emulation specific options.\n"));
}

}  // namespace marlkit::vk
