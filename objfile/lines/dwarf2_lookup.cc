/*
 * Answers questions about addresses and symbols by reading units one at a time and stopping at the
 * first that has an answer. A unit passes from read to decoded only when a question reaches it,
 * and its address ranges go into an index that serves later questions. Functions are sought
 * through that index, variables through a map that grows with the units. find_nearest_line also
 * leaves behind the chain of inlined functions that find_inliner_info then climbs, so the two must
 * be called in that order.
 */
#include "objfile/lines/dwarf2_lookup.h"

namespace marlkit {

bool dwarf2_stash::read_next_unit() {
  while (!unread_.at_end()) {
    const size_t start = unread_.offset();
    const initial_length extent = read_initial_length_or_wide(unread_);
    // A zero length holds no unit, and reading goes on right behind the length field.
    if (extent.length == 0)
      continue;
    auto unit = std::make_unique<comp_unit>(sections_);
    if (!unit->parse(unread_, start, extent))
      break;
    unread_.seek(extent.end);
    // The unit is indexed under the number it gets from the push below. One without ranges adds
    // nothing here and is indexed after decoding.
    for (const arange& range : unit->ranges().all())
      unit_index_.add(range, units_.size());
    units_.push_back({std::move(unit)});
    return true;
  }
  // Nothing after a damaged header can be trusted.
  unread_ = {};
  return false;
}

comp_unit* dwarf2_stash::decoded_unit(size_t number) {
  known_unit& known = units_[number];
  if (known.state == unit_state::unread) {
    // Decoding is tried once. A damaged unit keeps its number, so the index stays right, but
    // yields null from then on.
    known.state = known.unit->decode() ? unit_state::sound : unit_state::damaged;
    for (const arange& range : known.unit->lines().covered())
      unit_index_.add(range, number);
  }
  return known.state == unit_state::sound ? known.unit.get() : nullptr;
}

// Tries the known units that hold the address, newest first, and then further ones. A unit that
// does not give its addresses has to be decoded to learn them.
template <class Question>
std::optional<source_line> dwarf2_stash::ask_units_at(uint64_t address, Question ask) {
  const auto ask_unit = [&](size_t number) {
    comp_unit* unit = decoded_unit(number);
    return unit ? ask(*unit) : std::nullopt;
  };
  for (const range_index::entry& hit : unit_index_.find(address)) {
    if (const std::optional<source_line> answer = ask_unit(hit.owner))
      return answer;
  }
  while (read_next_unit()) {
    const arange_list& ranges = units_.back().unit->ranges();
    // A unit that states its ranges and lacks the address is passed over without the cost of
    // decoding. It stays known for later questions.
    if (!ranges.empty() && !ranges.contains(address))
      continue;
    if (const std::optional<source_line> answer = ask_unit(units_.size() - 1))
      return answer;
  }
  return std::nullopt;
}

std::optional<source_line> dwarf2_stash::find_nearest_line(const section_record& section,
                                                           uint64_t offset) {
  // Cleared first, so that after a failed lookup find_inliner_info does not go on from an older
  // answer.
  inliner_chain_ = nullptr;
  const uint64_t address = sections_.address_of(section) + offset;
  return ask_units_at(address, [&](comp_unit& unit) -> std::optional<source_line> {
    const funcinfo* function = unit.find_function(address);
    const dwarf_line_row* row = unit.lines().find_row(address);
    if (!function && !row)
      return std::nullopt;
    inliner_chain_ = function;
    return source_line{.file_name = row ? unit.lines().file_name(*row) : "",
                       .function_name = function ? function->name : "",
                       .line = row ? row->line : 0};
  });
}

std::optional<source_line> dwarf2_stash::find_line(const symbol_record& symbol) {
  inliner_chain_ = nullptr;
  const uint64_t address = sections_.address_of(*symbol.section) + symbol.value;
  if (symbol.has(SYMBOL_FUNCTION)) {
    return ask_units_at(address, [&](comp_unit& unit) {
      funcinfo* function = unit.find_function(address, &symbol);
      return function ? std::optional(function->claim_for(symbol)) : std::nullopt;
    });
  }
  // A unit's addresses are those of its code, and say nothing of its variables.
  do {
    // The units already known are tried before another is read. Each further round adds just the
    // new unit's variables to the map.
    if (const std::optional<source_line> answer = find_variable(symbol, address))
      return answer;
  } while (read_next_unit());
  return std::nullopt;
}

std::optional<source_line> dwarf2_stash::find_variable(const symbol_record& symbol,
                                                       uint64_t address) {
  for (; units_with_variables_ < units_.size(); ++units_with_variables_) {
    if (comp_unit* unit = decoded_unit(units_with_variables_)) {
      // The map points into the units, which are held by pointer and so stay in place when units_
      // grows.
      for (varinfo& variable : unit->variables())
        variables_.emplace(std::pair(variable.name, variable.address), &variable);
    }
  }
  // Equal keys keep their order of insertion, so walking back from the end tries the newest
  // declaration first.
  const auto [oldest, end] = variables_.equal_range({symbol.name, address});
  for (auto each = end; each != oldest;) {
    varinfo& variable = *(--each)->second;
    if (variable.may_be_of(symbol))
      return variable.claim_for(symbol);
  }
  return std::nullopt;
}

std::optional<source_line> dwarf2_stash::find_inliner_info() {
  if (!inliner_chain_ || !inliner_chain_->caller)
    return std::nullopt;
  // The place of the call is stored with the inlined function, but the name reported is the
  // caller's. With c inlined into b and b into a, the first call gives b at the line that calls c,
  // the second gives a at the line that calls b, and the third gives nothing.
  const funcinfo& inlined = *std::exchange(inliner_chain_, inliner_chain_->caller);
  return source_line{.file_name = inlined.call_file,
                     .function_name = inlined.caller->name,
                     .line = inlined.call_line};
}

}  // namespace marlkit
