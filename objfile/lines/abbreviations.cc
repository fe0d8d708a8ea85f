#include "objfile/lines/abbreviations.h"

#include "objfile/lines/dwarf.h"

namespace marlkit {
namespace {

dwarf_abbrev read_abbrev(byte_reader& in, uint64_t number) {
  dwarf_abbrev abbrev;
  abbrev.number = number;
  abbrev.tag = in.uleb128();
  abbrev.has_children = in.u8() != DW_CHILDREN_no;
  while (true) {
    const abbrev_attr attribute = {.name = in.uleb128(), .form = in.uleb128()};
    if (attribute.name == 0)
      return abbrev;
    abbrev.attributes.push_back(attribute);
  }
}

}  // namespace

abbrev_table::abbrev_table(byte_reader& in, repeated_abbrev repeats) {
  while (const uint64_t number = in.uleb128()) {
    const bool is_new = index_by_number_.try_emplace(number, entries_.size()).second;
    if (!is_new && repeats == repeated_abbrev::ends_table)
      break;
    entries_.push_back(read_abbrev(in, number));
  }
}

const dwarf_abbrev* abbrev_table::lookup_abbrev(uint64_t number) const {
  const auto found = index_by_number_.find(number);
  return found == index_by_number_.end() ? nullptr : &entries_[found->second];
}

}  // namespace marlkit
