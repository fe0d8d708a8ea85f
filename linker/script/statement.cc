#include "linker/script/statement.h"

namespace marlkit::vk {

unsigned size_of(data_kind kind) {
  switch (kind) {
    case data_kind::quad:
    case data_kind::squad: return 8;
    case data_kind::long_word: return 4;
    case data_kind::short_word: return 2;
    case data_kind::byte: break;
  }
  return 1;
}

}  // namespace marlkit::vk
