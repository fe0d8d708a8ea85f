/*
 * Passes listing requests from the source to the listing record. Each handler reads its operands,
 * sets a mark, a switch or a page dimension, and sees to it that the statement ends.
 */
#include "assembler/directives/listing_directives.h"

namespace marlkit::qs {
namespace {

constexpr uint64_t tallest_paper = 1000;

}  // namespace

pseudo_op_rows listing_directives::rows() {
  return {
      {"eject", [this] { listing_eject(); }},
      {"page", [this] { listing_eject(); }},
      {"nolist", [this] { listing_nolist(); }},
      {"nopage", [this] { listing_nopage(); }},
      {"plen", [this] { listing_psize(); }},
      {"psize", [this] { listing_psize(); }},
      {"llen", [this] { listing_llen(); }},
      {"title", [this] { listing_title(MARK_TITLE); }},
      {"ttl", [this] { listing_title(MARK_TITLE); }},
      {"sbttl", [this] { listing_title(MARK_SUBTITLE); }},
  };
}

void listing_directives::listing_eject() {
  listing.set_mark(MARK_EJECT);
  cursor.demand_empty_rest_of_line();
}

void listing_directives::listing_nolist() {
  listing.listing_list(listing_switch::off);
  cursor.demand_empty_rest_of_line();
}

void listing_directives::listing_nopage() {
  listing.paper_height = 0;
  cursor.demand_empty_rest_of_line();
}

void listing_directives::listing_psize() {
  // The cast turns a negative height into a huge number, so one comparison catches both -1 and
  // 1001. Either becomes 0, the value that nopage sets.
  auto height = static_cast<uint64_t>(parser.get_absolute_expression());
  if (height > tallest_paper) {
    diag.warn("strange paper height, set to no form");
    height = 0;
  }
  listing.paper_height = static_cast<uint32_t>(height);
  // In "60, 132" listing_llen reads the width and also ends the statement, so it must not be ended
  // again here.
  if (accept_comma())
    listing_llen();
  else
    cursor.demand_empty_rest_of_line();
}

void listing_directives::listing_llen() {
  listing.paper_width = static_cast<uint32_t>(parser.get_absolute_expression());
  cursor.demand_empty_rest_of_line();
}

void listing_directives::listing_title(listing_mark mark) {
  cursor.skip_blank();
  bool quoted = cursor.accept('"');
  const char* start = cursor.position();
  if (!quoted) {
    cursor.skip_to_end_of_statement();
    listing.set_mark(mark, {start, cursor.position()});
  } else {
    // The search stops at a newline too, so an unclosed quote cannot swallow the lines below. The
    // mark is set only once the closing quote is found.
    std::string_view title = cursor.rest().substr(0, cursor.rest().find_first_of("\"\n"));
    cursor.advance(title.size());
    if (cursor.accept('"'))
      listing.set_mark(mark, title);
    else if (!cursor.at_limit())
      diag.bad("new line in title");
  }
  cursor.demand_empty_rest_of_line();
}

}  // namespace marlkit::qs
