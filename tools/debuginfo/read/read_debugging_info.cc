/*
 * Looks for each supported debugging format in turn and gathers what it finds in one context.
 * Stabs in named sections are tried for each file; the object flavour then selects at most one
 * more source: stabs in the symbol table, an IEEE section or COFF symbols. Each step answers
 * absent, found or failed, and the caller gets the model only when the combined answer is found.
 * Both stabs paths resolve global variables through a lookup that is built from the file's
 * symbols.
 */
#include "tools/debuginfo/read/read_debugging_info.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "support/name_map.h"
#include "tools/common/report.h"
#include "tools/debuginfo/coff/reader.h"
#include "tools/debuginfo/complain.h"
#include "tools/debuginfo/ieee/reader.h"
#include "tools/debuginfo/stabs/entry_walk.h"

namespace marlkit::debuginfo {
namespace {

// Absent and failed are kept apart because only absence lets another format decide the result or
// leads to the message that nothing was recognized.
enum class outcome { absent, found, failed };

outcome outcome_of(bool succeeded) {
  return succeeded ? outcome::found : outcome::failed;
}

struct stab_section_names {
  std::string_view entries;
  std::string_view strings;
};

constexpr stab_section_names stab_section_pairs[] = {
    {".stab", ".stabstr"},
    {"LC_SYMTAB.stabs", "LC_SYMTAB.stabstr"},
    {"$GDB_SYMBOLS$", "$GDB_STRINGS$"},
};

// Symbols by the names that they have in the source. The first of a name wins.
name_map<uint64_t> addresses_by_name(const object_file& file, symbol_span symbols) {
  const char leading_char = file.target->symbol_leading_char;
  name_map<uint64_t> addresses;
  for (const symbol_record* symbol : symbols) {
    // At most one leading character is dropped: where it is '_', "_main" is entered as "main" and
    // "__x" as "_x".
    const bool has_prefix = leading_char != '\0' && symbol->name.starts_with(leading_char);
    addresses.try_emplace(symbol->name.substr(has_prefix ? 1 : 0), symbol->address());
  }
  return addresses;
}

// Only global variables are looked up, and many files have none, so the index of a large symbol
// table is made on the first question. The file and its symbols outlive the reader.
symbol_address_lookup index_symbols(const object_file& file, symbol_span symbols) {
  // The optional tells an index not yet made from an empty one, so a table without symbols is not
  // indexed again. The lambda is mutable because it keeps the index in itself.
  return [&file, symbols,
          addresses = std::optional<name_map<uint64_t>>()](std::string_view name) mutable {
    if (!addresses)
      addresses = addresses_by_name(file, symbols);
    const uint64_t* found = addresses->find(name);
    return found ? std::optional(*found) : std::nullopt;
  };
}

std::optional<byte_vector> read_stab_section(object_file& file, section_record& section) {
  std::optional<byte_vector> contents = oxl_malloc_and_get_section(file, section);
  if (!contents)
    complain("%s: %s: %s\n", file.file_name, section.name, oxl_errmsg());
  return contents;
}

// The section's bytes are let go once the entries are read out of them.
std::optional<std::vector<stab_entry>> read_stab_entry_section(object_file& file,
                                                               section_record& section) {
  const std::optional<byte_vector> contents = read_stab_section(file, section);
  if (!contents)
    return std::nullopt;
  return read_stab_entries(byte_reader(*contents, file.data_order()));
}

outcome read_stabs_in_sections(debug_context& context, object_file& file, symbol_span symbols) {
  // One reader serves all the section pairs, so finish_stab runs once, after the last of them. If
  // it was never made, no pair was present.
  std::optional<stab_reader> reader;
  for (const stab_section_names& names : stab_section_pairs) {
    section_record* entry_section = oxl_get_section_by_name(file, names.entries);
    section_record* string_section = oxl_get_section_by_name(file, names.strings);
    // A pair with only one of its sections counts as absent, not as failed.
    if (!entry_section || !string_section)
      continue;
    const auto entries = read_stab_entry_section(file, *entry_section);
    // The strings are not loaded once the entries have failed, so a single message is printed for
    // the pair.
    auto strings = entries ? read_stab_section(file, *string_section) : std::nullopt;
    if (!strings)
      return outcome::failed;
    if (!reader)
      reader.emplace(context, stab_source::sections, index_symbols(file, symbols));
    // The strings move into the context because the model goes on referring to them. The entries
    // are needed only during this call.
    if (!read_section_stabs(
            *reader, {file.file_name, names.entries, *entries, context.keep(std::move(*strings))}))
      return outcome::failed;
  }
  return reader ? outcome_of(reader->finish_stab()) : outcome::absent;
}

outcome read_stabs_in_symbols(debug_context& context, object_file& file, symbol_span symbols) {
  constexpr char stab_class = '-';
  std::vector<stab_symbol> stabs;
  for (const symbol_record* symbol : symbols) {
    const symbol_info_record info = file.target->get_symbol_info(*symbol);
    // Symbols that are not stabs are kept too, with the flag clear, since the text of a long stab
    // may continue in them.
    stabs.push_back(
        {info.type == stab_class, {info.stab_type, info.stab_desc, info.value, info.name}});
  }
  // Answering absent here lets the result from the sections stand.
  if (std::ranges::none_of(stabs, &stab_symbol::is_stab))
    return outcome::absent;
  stab_reader reader(context, stab_source::symbol_table, index_symbols(file, symbols));
  // The reader is finished only when every entry was accepted.
  return outcome_of(read_symbol_stabs(reader, stabs) && reader.finish_stab());
}

outcome read_ieee_section(debug_context& context, object_file& file) {
  section_record* section = oxl_get_section_by_name(file, ".debug");
  if (!section)
    return outcome::absent;
  const std::optional<byte_vector> contents = oxl_malloc_and_get_section(file, *section);
  // The contents are tested first, so the parser runs only on a section that could be loaded.
  return outcome_of(contents && parse_ieee(context, describe_ieee_module(file), *contents));
}

outcome read_all_formats(debug_context& context, object_file& file, symbol_span symbols) {
  const outcome stabs = read_stabs_in_sections(context, file, symbols);
  // After a failure no other format is tried, even if the file has one.
  if (stabs == outcome::failed)
    return stabs;
  outcome native = outcome::absent;
  // COFF symbols are read only when no stabs sections were found, while the a.out and IEEE readers
  // add to the same context that the sections may have filled.
  if (file.flavour() == object_flavour::aout)
    native = read_stabs_in_symbols(context, file, symbols);
  else if (file.flavour() == object_flavour::ieee)
    native = read_ieee_section(context, file);
  else if (file.flavour() == object_flavour::coff && stabs == outcome::absent && !symbols.empty())
    native = outcome_of(parse_coff(context, file, symbols));
  // Whatever the native format answers, unless absent, replaces the earlier answer: stabs found in
  // sections and then a failure in the symbol table make the whole a failure.
  return native == outcome::absent ? stabs : native;
}

}  // namespace

std::unique_ptr<debug_context> read_debugging_info(object_file& file, symbol_span symbols,
                                                   when_absent absence) {
  auto context = std::make_unique<debug_context>();
  const outcome result = read_all_formats(*context, file, symbols);
  // A failure does not get this message, since information was present but could not be read.
  if (result == outcome::absent && absence == when_absent::report)
    non_fatal("%s: no recognized debugging information", file.file_name);
  // After a failure the partly filled context is destroyed here with its owner.
  return result == outcome::found ? std::move(context) : nullptr;
}

}  // namespace marlkit::debuginfo
