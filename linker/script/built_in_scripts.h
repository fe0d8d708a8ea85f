// The scripts that a link uses when it is given none.
#pragma once

#include <string>

namespace marlkit::vk {

enum class script_variant {
  plain,      // One output section for each kind of dynamic relocation.
  combreloc,  // The one that a link without options takes.
  combreloc_now_relro,
  nmagic,        // -n
  omagic,        // -N
  relocatable,   // -r
  constructors,  // -Ur
};

std::string built_in_script(script_variant variant);

}  // namespace marlkit::vk
