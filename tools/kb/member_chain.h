// The members of an archive while it is edited: in order, and by name. It borrows the files.
#pragma once

#include <list>
#include <vector>

#include "objfile/core/object_file.h"
#include "support/string_map.h"

namespace marlkit::kb {

class member_chain {
 public:
  using place = std::list<object_file*>::const_iterator;

  member_chain() = default;
  member_chain(member_chain&&) = default;
  member_chain& operator=(member_chain&&) = default;

  place begin() const { return members_.begin(); }
  place end() const { return members_.end(); }
  bool empty() const { return members_.empty(); }

  void insert(place before, object_file& member);
  void erase(place member);

  // The members of that name, in the order of the chain. Any change to the chain ends the view.
  const std::vector<place>& named(std::string_view name);

 private:
  struct namesakes {
    std::vector<place> places;
    bool in_order = true;
  };

  std::list<object_file*> members_;
  string_map<namesakes> by_name_;
};

}  // namespace marlkit::kb
