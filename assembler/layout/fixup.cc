/*
 * Links fixups into lists in constant time; append() leaves `next` alone, which lets splice() hand
 * it a whole chain.
 */
#include "assembler/layout/fixup.h"

namespace marlkit::qs {

void fixup_list::append(fixup& fix) {
  (last ? last->next : first) = &fix;
  last = &fix;
}

void fixup_list::prepend(fixup& fix) {
  fix.next = first;
  first = &fix;
  if (!last)
    last = &fix;
}

void fixup_list::splice(fixup_list& other) {
  if (!other.first)
    return;
  append(*other.first);
  last = other.last;
  other = {};
}

}  // namespace marlkit::qs
