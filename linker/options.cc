#include "linker/options.h"

#include <algorithm>

namespace marlkit::vk {
namespace {

bool holds_element(std::string_view list, std::string_view element, char separator) {
  while (true) {
    if (list.starts_with(element) &&
        (list.size() == element.size() || list[element.size()] == separator))
      return true;
    size_t end = list.find(separator);
    if (end == std::string_view::npos)
      return false;
    list.remove_prefix(end + 1);
  }
}

}  // namespace

segment_start* linker_options::find_segment(std::string_view name) {
  auto found = std::ranges::find(segments, name, &segment_start::name);
  return found == segments.end() ? nullptr : &*found;
}

void append_to_separated_string(std::optional<std::string>& list, std::string_view element,
                                char separator) {
  if (!list) {
    list = element;
  } else if (!holds_element(*list, element, separator)) {
    *list += separator;
    *list += element;
  }
}

}  // namespace marlkit::vk
