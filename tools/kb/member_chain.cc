/*
 * Keeps a linked list of borrowed members beside an index by file name, and rebuilds an index
 * entry by walking the list only after an insertion may have put its places out of order.
 */
#include "tools/kb/member_chain.h"

namespace marlkit::kb {

void member_chain::insert(place before, object_file& member) {
  namesakes& entry = by_name_[member.file_name];
  // A place added at the end follows all those known, so only an insertion elsewhere can upset the
  // order.
  if (!entry.places.empty() && before != end())
    entry.in_order = false;
  entry.places.push_back(members_.insert(before, &member));
}

void member_chain::erase(place member) {
  std::erase(by_name_[(*member)->file_name].places, member);
  members_.erase(member);
}

const std::vector<member_chain::place>& member_chain::named(std::string_view name) {
  namesakes& entry = by_name_[std::string(name)];
  if (!entry.in_order) {
    // Also sets in_order again, so the walk is not repeated until the next such insertion.
    entry = {};
    for (place member = begin(); member != end(); ++member) {
      if ((*member)->file_name == name)
        entry.places.push_back(member);
    }
  }
  return entry.places;
}

}  // namespace marlkit::kb
