/*
 * Walks stab entries in order and hands each to the reader, with a continued string made whole
 * first. The section walk and the symbol walk differ in where an entry's text comes from, but both
 * give the feeder a callback that advances their own index. Pieces used for a continuation are
 * therefore not fed again as entries. The first entry that the reader refuses ends the walk.
 */
#include "tools/debuginfo/stabs/entry_walk.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "objfile/core/stab_entry.h"
#include "support/byte_reader.h"
#include "tools/debuginfo/complain.h"
#include "tools/debuginfo/stabs/stab_names.h"

namespace marlkit::debuginfo {
namespace {

// Hands entries to the reader and remembers the last few, to show where it gave up.
class entry_feeder {
 public:
  explicit entry_feeder(stab_reader& reader) : reader_(reader) {}

  // `next_piece` consumes the following entry and gives its string, or nothing at the end.
  template <typename NextPiece>
  bool feed(stab_record entry, NextPiece next_piece) {
    if (entry.text.ends_with('\\')) {
      std::string joined(entry.text);
      // "ab\" followed by "cd" becomes "abcd". The backslash is removed only once a piece has
      // arrived, so a string cut off by the end of the entries keeps it.
      while (const optional_name piece = joined.ends_with('\\') ? next_piece() : std::nullopt) {
        joined.pop_back();
        joined += *piece;
      }
      // The joined string is local, so the context takes it over; the reader and the list of
      // recent entries hold only views.
      entry.text = reader_.context().keep(std::move(joined));
    }
    // Storing comes before parsing, so the refused entry is the last one listed. The 17th entry
    // overwrites slot 0.
    recent_[count_++ % recent_.size()] = entry;
    if (reader_.parse_stab(entry))
      return true;
    print_recent_entries();
    return false;
  }

 private:
  void print_recent_entries() const;

  stab_reader& reader_;
  std::array<stab_record, 16> recent_;
  size_t count_ = 0;
};

void entry_feeder::print_recent_entries() const {
  complain("Last stabs entries before error:\n");
  put_to(stderr, "n_type n_desc n_value  string\n");
  // After 20 entries this runs from 4 to 19, and after 3 from 0 to 2: oldest first.
  for (size_t at = count_ - std::min(count_, recent_.size()); at < count_; ++at) {
    const stab_record& entry = recent_[at % recent_.size()];
    std::string line = stab_type_column(entry.type);
    format_to(line, " %-6d %016lx", entry.desc, entry.value);
    if (entry.type != N_UNDF)
      format_to(line, " %s", entry.text);
    put_to(stderr, line + "\n");
  }
}

// Each linked object brings a header entry and its own stretch of the string section.
class section_walk {
 public:
  explicit section_walk(const stab_sections& sections)
      : sections_(sections), entries_(sections.entries), strings_(sections.strings) {}

  bool feed_all(entry_feeder& feeder);

 private:
  optional_name string_of(size_t index) const;

  // Held by reference, so the sections must outlive the walk.
  const stab_sections& sections_;
  std::span<const stab_entry> entries_;
  byte_span strings_;
  stab_unit_strings<> units_;
};

optional_name section_walk::string_of(size_t index) const {
  const stab_entry& entry = entries_[index];
  // The offset in an entry counts from its unit's strings, so units_ turns it into one for the
  // whole section before it is checked against the size.
  if (units_.offset_of(entry) < strings_.size())
    return string_at(strings_, units_.offset_of(entry));
  complain("%s: %s: stab entry %ld is corrupt, strx = 0x%x, type = %d\n", sections_.file_name,
           sections_.section_name, index, entry.name, entry.type);
  return std::nullopt;
}

bool section_walk::feed_all(entry_feeder& feeder) {
  for (size_t index = 0; index < entries_.size(); ++index) {
    const stab_entry& entry = entries_[index];
    // A header only moves the walk on to its unit's strings and is not passed to the reader.
    if (entry.type == N_UNDF) {
      units_.enter_unit(entry);
      continue;
    }
    const auto next_piece = [&]() -> optional_name {
      if (index + 1 == entries_.size())
        return std::nullopt;
      // An unreadable piece counts as empty, so the text joined so far is still used.
      return string_of(++index).value_or("");
    };
    const optional_name text = string_of(index);
    // An entry whose string is out of range has been reported and is skipped; the walk goes on.
    if (text && !feeder.feed({entry.type, entry.desc, entry.value, *text}, next_piece))
      return false;
  }
  return true;
}

}  // namespace

bool read_section_stabs(stab_reader& reader, const stab_sections& sections) {
  entry_feeder feeder(reader);
  return section_walk(sections).feed_all(feeder);
}

bool read_symbol_stabs(stab_reader& reader, std::span<const stab_symbol> symbols) {
  entry_feeder feeder(reader);
  for (size_t index = 0; index < symbols.size(); ++index) {
    const auto next_piece = [&]() -> optional_name {
      if (index + 1 == symbols.size())
        return std::nullopt;
      return symbols[++index].record.text;
    };
    // A symbol that is no stab is passed over here, but next_piece can still take its text.
    if (symbols[index].is_stab && !feeder.feed(symbols[index].record, next_piece))
      return false;
  }
  return true;
}

}  // namespace marlkit::debuginfo
