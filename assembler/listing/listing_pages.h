// Breaks the lines of a listing into pages, each with a header, a title and a subtitle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "assembler/listing/listing_record.h"
#include "assembler/options.h"

namespace marlkit::qs {

class listing_pages {
 public:
  listing_pages(FILE* stream, const listing_record& record, const options& settings);

  // The next line starts a page.
  void eject() { eject_ = true; }

  // Says which entry the next lines belong to: a page takes its titles from the entries ahead.
  void set_entry(size_t index) { entry_ = index; }
  // Follows a title or subtitle mark.
  void take_title(const listing_entry& entry);

  // `text` ends with its newline.
  void put_line(std::string_view text);

 private:
  void start_page();
  void look_ahead_for(listing_mark mark);

  FILE* stream_;
  const listing_record& record_;
  const options& options_;
  uint32_t paper_height_;
  uint32_t page_ = 0;
  uint32_t on_page_ = 0;
  bool eject_ = false;
  size_t entry_ = SIZE_MAX;
  std::string_view title_;
  std::string_view subtitle_;
};

}  // namespace marlkit::qs
