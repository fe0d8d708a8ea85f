#include "objfile/elf/link/stab_section.h"

#include "objfile/core/error.h"
#include "support/ascii.h"
#include "support/byte_reader.h"

namespace marlkit {
namespace {

// A type reference "(file,type)" numbers header files in the order of inclusion, which differs
// from unit to unit, so the file number is left out.
void append_without_file_numbers(std::string& signature, std::string_view text) {
  bool in_file_number = false;
  for (const char c : text) {
    if (in_file_number && is_digit(c))
      continue;
    signature += c;
    in_file_number = c == '(';
  }
}

uint32_t checksum_of(std::string_view signature) {
  uint32_t sum = 0;
  for (const char c : signature)
    sum += static_cast<int8_t>(c);
  return sum;
}

}  // namespace

bool stab_section::read(stab_input_strings& strings, stab_header header) {
  if (!read_entries())
    return false;
  find_include_runs();

  strings.units.enter_section();
  for (size_t index = 0; index < entries_.size(); ++index) {
    entry& stab = entries_[index];
    if (stab.type == N_UNDF) {
      strings.units.enter_unit(stab);
      stab.removed = header == stab_header::drop;
      header = stab_header::drop;
    }
    if (stab.removed)
      continue;

    const std::optional<std::string_view> text = string_of(index, strings);
    if (!text || (stab.type == N_BINCL && !take_include(index, *text, strings)))
      return false;
    stab.new_string_index = shared_.strings.add(*text);
  }
  section_.rawsize = section_.size;
  update_size();
  return true;
}

bool stab_section::read_entries() {
  const std::optional<byte_vector> contents = oxl_malloc_and_get_section(*section_.owner, section_);
  if (!contents)
    return false;
  for (const stab_entry& stab : read_stab_entries({*contents, section_.owner->data_order()}))
    entries_.push_back({stab});
  return true;
}

void stab_section::find_include_runs() {
  std::vector<size_t> open;
  const auto close_innermost = [&](size_t end) {
    entries_[open.back()].run_end = end;
    open.pop_back();
  };
  for (size_t index = 0; index <= entries_.size(); ++index) {
    if (index == entries_.size() || entries_[index].type == N_UNDF) {
      while (!open.empty())
        close_innermost(index);
    } else if (entries_[index].type == N_BINCL) {
      open.push_back(index);
    } else if (entries_[index].type == N_EINCL && !open.empty()) {
      close_innermost(index);
    }
  }
}

std::optional<std::string_view> stab_section::string_of(size_t index,
                                                        const stab_input_strings& strings) const {
  const uint64_t offset = strings.units.offset_of(entries_[index]);
  if (offset < strings.text.size())
    return string_at(strings.text, offset);
  oxl_report("%B(%A+0x%lx): Stabs entry has invalid string index.", *section_.owner, section_,
             index * stab_entry::size);
  return oxl_fail(library_error::bad_value, std::nullopt);
}

// The entries that a header file holds itself, without those of the files that it includes.
std::vector<size_t> stab_section::own_entries_of_include(size_t start) const {
  std::vector<size_t> own;
  for (size_t index = start + 1; index < entries_[start].run_end; ++index) {
    if (entries_[index].type == N_BINCL)
      index = entries_[index].run_end;
    else if (entries_[index].type != N_EXCL)
      own.push_back(index);
  }
  return own;
}

bool stab_section::take_include(size_t start, std::string_view name,
                                const stab_input_strings& strings) {
  const std::vector<size_t> own = own_entries_of_include(start);
  std::string signature;
  for (const size_t index : own) {
    const std::optional<std::string_view> text = string_of(index, strings);
    if (!text)
      return false;
    append_without_file_numbers(signature, *text);
  }

  const bool is_new = shared_.includes.insert(std::string(name) + '\0' + signature).second;
  exclusions_.push_back({start, checksum_of(signature), is_new ? N_BINCL : N_EXCL});
  if (is_new)
    return true;

  for (const size_t index : own)
    entries_[index].removed = true;
  const size_t end = entries_[start].run_end;
  if (end < entries_.size() && entries_[end].type == N_EINCL)
    entries_[end].removed = true;
  return true;
}

bool stab_section::drop_discarded_code(reloc_cookie& cookie) {
  enum class scope { outside, kept_function, removed_function };
  const uint64_t old_size = section_.size;
  scope current = scope::outside;

  for (size_t index = 0; index < entries_.size(); ++index) {
    entry& stab = entries_[index];
    if (stab.removed)
      continue;
    const auto is_deleted = [&] {
      return cookie.reloc_symbol_deleted_p(index * stab_entry::size + stab_entry::value_offset);
    };

    const bool ends_function = stab.type == N_FUN && stab.name == 0;
    if (ends_function) {
      stab.removed = current != scope::kept_function;
      current = scope::outside;
      continue;
    }
    if (stab.type == N_FUN)
      current = is_deleted() ? scope::removed_function : scope::kept_function;

    if (current == scope::removed_function)
      stab.removed = true;
    else if (current == scope::outside && (stab.type == N_STSYM || stab.type == N_LCSYM))
      stab.removed = is_deleted();
  }
  update_size();
  return section_.size != old_size;
}

void stab_section::update_size() {
  size_t removed = 0;
  for (entry& stab : entries_) {
    stab.removed_before = removed;
    removed += stab.removed;
  }
  section_.size = (entries_.size() - removed) * stab_entry::size;
  if (section_.size == 0)
    section_.flags |= EXCLUDE | KEEP;
}

std::optional<section_place> stab_section::map_offset(uint64_t offset) const {
  if (offset >= section_.rawsize)
    return section_place{&section_, offset - section_.rawsize + section_.size};
  const entry& stab = entries_[offset / stab_entry::size];
  if (stab.removed)
    return std::nullopt;
  return section_place{&section_, offset - stab.removed_before * stab_entry::size};
}

bool stab_section::write(byte_vector& contents) {
  const byte_order order = section_.owner->data_order();
  std::vector<stab_entry> relocated = read_stab_entries({contents, order});
  for (const exclusion& include : exclusions_) {
    relocated[include.index].type = include.type;
    relocated[include.index].value = include.checksum;
  }

  contents.clear();
  byte_writer out(contents, order);
  for (size_t index = 0; index < entries_.size(); ++index) {
    if (entries_[index].removed)
      continue;
    stab_entry& stab = relocated[index];
    stab.name = entries_[index].new_string_index;
    if (stab.type == N_UNDF) {
      stab.desc = section_.output_section->size / stab_entry::size - 1;
      stab.value = shared_.strings.size();
    }
    write_stab_entry(out, stab);
  }
  return write_at_output_offset(section_, contents);
}

}  // namespace marlkit
