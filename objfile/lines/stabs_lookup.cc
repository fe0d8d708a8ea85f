#include "objfile/lines/stabs_lookup.h"

#include <algorithm>

#include "support/paths.h"

namespace marlkit {
namespace {

constexpr uint64_t word_mask = 0xffffffff;

struct stab_sections {
  section_record* entries;
  section_record* strings;
};

std::optional<stab_sections> find_stab_sections(const object_file& file) {
  constexpr std::pair<std::string_view, std::string_view> names[] = {
      {".stab", ".stabstr"}, {"$GDB_SYMBOLS$", "$GDB_STRINGS$"}};
  for (const auto& [entries, strings] : names) {
    const stab_sections found{oxl_get_section_by_name(file, entries),
                              oxl_get_section_by_name(file, strings)};
    if (found.entries && found.strings)
      return found;
  }
  return std::nullopt;
}

// A section without contents may claim any size, and has nothing to say.
std::optional<byte_vector> stored_bytes(object_file& file, section_record& section) {
  return section.has(CONTENTS) ? oxl_malloc_and_get_section(file, section) : byte_vector();
}

bool changes_nothing(const reloc_kind& kind) {
  return kind.dst_mask == 0 || kind.name.ends_with("_NONE");
}

bool is_plain_word(const reloc_kind& kind) {
  return kind.rightshift == 0 && kind.size == reloc_size::four_bytes && kind.bitsize == 32 &&
         !kind.pc_relative && kind.bitpos == 0 && (kind.dst_mask & word_mask) == word_mask;
}

bool relocate(object_file& file, section_record& section, symbol_span symbols,
              mutable_byte_span contents) {
  const std::optional<reloc_vector> relocs = oxl_canonicalize_reloc(file, section, symbols);
  if (!relocs)
    return false;
  for (const reloc_record& reloc : *relocs) {
    if (reloc.howto && changes_nothing(*reloc.howto))
      continue;
    if (!reloc.howto || !is_plain_word(*reloc.howto)) {
      oxl_report("Unsupported .stab relocation");
      return oxl_fail(library_error::invalid_operation);
    }
    if (!range_within(reloc.address, sizeof(uint32_t), contents.size()))
      continue;
    uint8_t* field = &contents[reloc.address];
    const uint64_t held = load<uint32_t>(field, file.data_order()) & reloc.howto->src_mask;
    store<uint32_t>(field, held + reloc.symbol->address() + reloc.addend, file.data_order());
  }
  return true;
}

}  // namespace

stab_lookup_result stab_lookup_state::find_nearest_line(object_file& file, symbol_span symbols,
                                                        const section_record& section,
                                                        uint64_t offset) {
  stab_lookup_result result{.place = {.file_name = file.file_name}};
  if (!loaded_ && !load(file, symbols)) {
    result.failed = true;
    return result;
  }
  const uint64_t address = section.vma + offset;
  if (const std::optional<line_mark> start = starting_point(address)) {
    result.found = true;
    result.place = scan_lines(*start, address);
  }
  return result;
}

bool stab_lookup_state::load(object_file& file, symbol_span symbols) {
  if (const std::optional<stab_sections> sections = find_stab_sections(file)) {
    std::optional<byte_vector> entries = stored_bytes(file, *sections->entries);
    std::optional<byte_vector> strings = stored_bytes(file, *sections->strings);
    if (!entries || !strings || !relocate(file, *sections->entries, symbols, *entries))
      return false;
    stabs_ = read_stab_entries({*entries, file.data_order()});
    strings_ = std::move(*strings);
    build_index();
  }
  loaded_ = true;
  return true;
}

std::string_view stab_lookup_state::name_of(const stab_entry& stab, size_t string_base) const {
  return string_at(strings_, string_base + stab.name);
}

void stab_lookup_state::build_index() {
  index_entry current;
  size_t unit_strings_size = 0;
  // The entry that opened the current file, until a function turns up in it.
  std::optional<size_t> bare_file;
  const auto add = [&](size_t stab, std::string_view function_name) {
    index_.push_back(current);
    index_.back().address = stabs_[stab].value;
    index_.back().first_stab = stab;
    index_.back().function_name = function_name;
  };

  for (size_t i = 0; i < stabs_.size(); ++i) {
    const stab_entry& stab = stabs_[i];
    const auto name = [&] { return name_of(stabs_[i], current.string_base); };
    if (stab.type == N_UNDF && unit_strings_size <= strings_.size() - current.string_base) {
      current.string_base += std::exchange(unit_strings_size, stab.value);
    } else if (stab.type == N_SO) {
      if (bare_file)
        add(*bare_file, "");
      bare_file = name().empty() ? std::nullopt : std::optional(i);
      // Two in a row are a directory and a file in it.
      const bool is_directory = bare_file && i + 1 < stabs_.size() && stabs_[i + 1].type == N_SO;
      current.directory = is_directory ? name() : "";
      i += is_directory ? 1 : 0;
      current.file_name = name();
    } else if (stab.type == N_SOL) {
      current.file_name = name();
    } else if (stab.type == N_FUN) {
      bare_file.reset();
      if (!name().empty())
        add(i, name());
    }
  }
  if (bare_file)
    add(*bare_file, "");

  std::ranges::stable_sort(index_, {}, &index_entry::address);
  index_.push_back({.address = UINT64_MAX, .first_stab = stabs_.size()});
}

std::optional<stab_lookup_state::line_mark> stab_lookup_state::starting_point(
    uint64_t address) const {
  if (last_line_ && address >= last_line_->address &&
      address < index_[last_line_->entry + 1].address)
    return last_line_;
  const auto above = std::ranges::upper_bound(index_, address, {}, &index_entry::address);
  if (above == index_.begin() || above == index_.end())
    return std::nullopt;
  const index_entry& entry = above[-1];
  return line_mark{.entry = static_cast<size_t>(&entry - index_.data()),
                   .stab = entry.first_stab + 1,
                   .file_name = entry.file_name};
}

source_line stab_lookup_state::scan_lines(line_mark from, uint64_t address) {
  const index_entry& entry = index_[from.entry];
  // Inside a function, lines count from its start.
  const uint64_t line_base = entry.function_name.empty() ? 0 : entry.address;
  source_line place{.file_name = from.file_name,
                    .function_name = entry.function_name.substr(0, entry.function_name.find(':'))};
  bool seen_line = false;
  bool seen_function = false;

  for (size_t i = from.stab; i < index_[from.entry + 1].first_stab; ++i) {
    const stab_entry& stab = stabs_[i];
    if (stab.type == N_SOL && stab.value <= address) {
      place.file_name = name_of(stab, entry.string_base);
      place.line = 0;
    } else if (stab.type == N_SLINE || stab.type == N_DSLINE || stab.type == N_BSLINE) {
      const uint64_t line_address = line_base + stab.value;
      if (!seen_line || line_address <= address) {
        place.line = stab.desc;
        last_line_ = line_mark{from.entry, line_address, i, place.file_name};
      }
      if (line_address > address)
        break;
      seen_line = true;
    } else if ((stab.type == N_FUN || stab.type == N_SO) &&
               (seen_line || std::exchange(seen_function, true))) {
      break;
    }
  }
  place.file_name = full_name(entry, place.file_name);
  return place;
}

std::string_view stab_lookup_state::full_name(const index_entry& entry,
                                              std::string_view file_name) {
  if (file_name.empty() || entry.directory.empty() || is_absolute_path(file_name))
    return file_name;
  return *full_names_.insert(concat({entry.directory, file_name})).first;
}

}  // namespace marlkit
