// The emulations that this linker has, and the choice of one by name.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "linker/emulation/emulation.h"

namespace marlkit::vk {

inline constexpr std::string_view default_emulation_name = "elf32rx";

// An unknown name is fatal.
std::unique_ptr<vk_emulation_ops> vkemul_choose_mode(std::string_view name,
                                                     const emulation_context& context);

std::vector<std::string_view> vkemul_names();

// The names, separated by spaces.
void vkemul_list_emulations(FILE* stream);
void vkemul_list_emulation_options(FILE* stream);

}  // namespace marlkit::vk
