#include "objfile/core/reloc_code.h"

namespace marlkit {

std::optional<std::string_view> oxl_get_reloc_code_name(reloc_code code) {
  switch (code) {
#define OXL_RELOC_NAME(name, number) \
  case name: return #name;
    OXL_RELOC_CODES(OXL_RELOC_NAME)
#undef OXL_RELOC_NAME
    case OXL_RELOC_UNINITIALIZED: return "@@uninitialized@@";
    case OXL_RELOC_UNUSED: return "@@overflow: OXL_RELOC_UNUSED@@";
  }
  return std::nullopt;
}

}  // namespace marlkit
