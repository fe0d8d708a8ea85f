#include "linker/driver/link_job.h"

#include "linker/emulation/emulation_list.h"

namespace marlkit::vk {

void link_job::choose_emulation(std::string_view name) {
  emulation = vkemul_choose_mode(name, {context, search, sections});
  scripts.set_hooks(*emulation);
  search.hooks = emulation.get();
  loader.hooks = emulation.get();
}

}  // namespace marlkit::vk
