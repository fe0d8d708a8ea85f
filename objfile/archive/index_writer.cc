/*
 * Builds the symbol index of an archive and writes it as a member at the current position, in
 * System V form with 32-bit or 64-bit words or in BSD form. Symbols are collected first with
 * offsets relative to the first member, because the members lie behind the index and its size
 * depends on the symbols. Then the size is fixed, the positions are made absolute and the data is
 * encoded. For a BSD index a separate step later moves its date forward if the file has become
 * newer.
 */
#include "objfile/archive/index_writer.h"

#include <unistd.h>

#include <ctime>

#include "objfile/archive/archive.h"
#include "objfile/archive/member_header.h"
#include "objfile/core/recognition.h"
#include "support/byte_writer.h"
#include "support/catalogue.h"

namespace marlkit {
namespace {

// A BSD index is dated this many seconds ahead, to stay newer than the file that it is in.
constexpr int64_t bsd_index_lead = 60;

struct armap_write_entry {
  uint64_t name_offset;
  uint64_t member_offset;  // From the first member's header.
};

struct index_contents {
  std::vector<armap_write_entry> entries;
  byte_vector names;
};

// A common symbol counts even without one of the flags. An undefined one does not count, whatever
// its flags.
bool is_exported(const symbol_record& symbol) {
  return (symbol.has(SYMBOL_GLOBAL | SYMBOL_WEAK | SYMBOL_INDIRECT) ||
          symbol.section->is_common()) &&
         !symbol.section->is_undefined();
}

bool add_symbols(index_contents& index, object_file& member, uint64_t member_offset) {
  // A member that is no object or has no symbols adds nothing and is no failure; only an
  // unreadable symbol table is.
  if (!oxl_check_format(member, object_format::object) || !member.has(HAS_SYMS))
    return true;
  const std::optional<symbol_vector> symbols = oxl_canonicalize_symtab(member);
  if (!symbols)
    return false;
  byte_writer names(index.names, byte_order::big);
  for (const symbol_record* symbol : *symbols) {
    if (is_exported(*symbol)) {
      // The size before the name is appended is where the name starts: foo and then ab get 0 and
      // 4, counting the NUL.
      index.entries.push_back({names.size(), member_offset});
      names.c_string(symbol->name);
    }
  }
  // This must wait until the names have been copied, as the symbols are not to be used after it.
  _oxl_free_cached_info(member);
  return true;
}

std::optional<index_contents> collect_symbols(const object_file& archive,
                                              std::span<const archive_entry> entries) {
  index_contents index;
  uint64_t offset = 0;
  for (const archive_entry& entry : entries) {
    if (!add_symbols(index, *entry.member, offset))
      return std::nullopt;
    // Members without symbols move the offset too. Five bytes of data with no trailing name take
    // the header and 6 bytes; in a thin archive only the header counts.
    offset += archive_header_size;
    if (!archive.is_thin)
      offset += padded_to_even(entry.trailing_name.size() + entry.data_size);
  }
  return index;
}

size_t word_size(index_layout layout) {
  return layout == index_layout::system_v_64 ? sizeof(uint64_t) : sizeof(uint32_t);
}

uint64_t index_size(const index_contents& index, index_layout layout) {
  const size_t words_each = layout == index_layout::bsd ? 2 : 1;
  // The one extra unit is the count in System V form, and the two size words in BSD form. Three
  // symbols with 10 bytes of names take 16 + 10 = 26 bytes in 32-bit words, 32 + 10 = 42 padded to
  // 48 in 64-bit words, and 32 + 10 = 42 in BSD form.
  const uint64_t size =
      (index.entries.size() + 1) * words_each * word_size(layout) + index.names.size();
  return layout == index_layout::system_v_64 ? align_up(size, word_size(layout))
                                             : padded_to_even(size);
}

void encode_system_v(byte_writer out, const index_contents& index, uint64_t first_member,
                     size_t word) {
  out.uint(word, index.entries.size());
  // No name offsets are stored: the first position belongs to the first name, and so on, so both
  // must keep the same order.
  for (const armap_write_entry& entry : index.entries)
    out.uint(word, first_member + entry.member_offset);
  out.bytes(index.names);
}

void encode_bsd(byte_writer out, const index_contents& index, uint64_t first_member) {
  // This is the size of the pairs in bytes, not their number: 24 for three symbols.
  out.u32(index.entries.size() * 2 * sizeof(uint32_t));
  for (const armap_write_entry& entry : index.entries) {
    out.u32(entry.name_offset);
    out.u32(first_member + entry.member_offset);
  }
  out.u32(padded_to_even(index.names.size()));
  out.bytes(index.names);
}

archive_header system_v_header(const object_file& archive, uint64_t size, index_layout layout) {
  const bool is_wide = layout == index_layout::system_v_64;
  archive_header header = make_archive_header(is_wide ? index64_name : index_name, size);
  const bool is_dated = is_wide || !archive.has(DETERMINISTIC_OUTPUT);
  date_field.set_decimal(header, is_dated ? std::time(nullptr) : 0);
  for (const header_field& field : {uid_field, gid_field, mode_field})
    field.set(header, "0");
  return header;
}

archive_header bsd_header(object_file& archive, uint64_t size) {
  const bool deterministic = archive.has(DETERMINISTIC_OUTPUT);
  const int64_t timestamp = deterministic ? 0 : oxl_get_mtime(archive) + bsd_index_lead;
  // Kept so that the later check can compare it with the file's time.
  archive_data(archive).index_timestamp = timestamp;
  archive_header header = make_archive_header(bsd_index_name, size);
  date_field.set_decimal(header, timestamp);
  uid_field.set_decimal(header, deterministic ? 0 : getuid());
  gid_field.set_decimal(header, deterministic ? 0 : getgid());
  return header;
}

}  // namespace

// The entries must be in the order in which the members will be written, starting gap bytes behind
// the index, or the stored positions will be wrong.
bool _oxl_compute_and_write_armap(object_file& archive, std::span<const archive_entry> entries,
                                  uint64_t gap, index_layout layout) {
  const std::optional<index_contents> index = collect_symbols(archive, entries);
  if (!index)
    return false;
  const uint64_t size = index_size(*index, layout);
  const uint64_t first_member = oxl_tell(archive) + archive_header_size + size + gap;
  // Offsets only grow, so if the last one fits in a word all of them do. An empty index passes
  // with 0.
  const uint64_t last_position =
      index->entries.empty() ? 0 : first_member + index->entries.back().member_offset;
  if (last_position > low_bits(8 * word_size(layout)))
    return oxl_fail(library_error::file_too_big);

  byte_vector data;
  if (layout == index_layout::bsd)
    encode_bsd({data, archive.header_order()}, *index, first_member);
  else
    encode_system_v({data, byte_order::big}, *index, first_member, word_size(layout));
  // Adds the padding that index_size counted but the encoders leave out, such as 42 bytes to 48.
  data.resize(size);
  const archive_header header = layout == index_layout::bsd
                                    ? bsd_header(archive, size)
                                    : system_v_header(archive, size, layout);
  return write_archive_header(archive, header) && oxl_bwrite(archive, data);
}

// False means that the date was just rewritten, which can itself change the file's time, so
// another look is due. True means that there is nothing more to do, also when a failed stat or
// write has been reported.
bool _oxl_archive_bsd_update_armap_timestamp(object_file& archive) {
  if (archive.has(DETERMINISTIC_OUTPUT))
    return true;
  const std::optional<file_status> status = oxl_stat(archive);
  if (!status) {
    oxl_perror(tr_in(library_domain, "Reading archive file mod timestamp"));
    return true;
  }
  int64_t& timestamp = archive_data(archive).index_timestamp;
  if (timestamp >= status->st_mtime)
    return true;

  // An index dated 1000 in a file dated 1001 gets 1061; with equal times it is left alone.
  timestamp = status->st_mtime + bsd_index_lead;
  archive_header header{};
  date_field.set_decimal(header, timestamp);
  // The index is the first member, so its header follows the magic directly. Only the date field
  // is overwritten, and the local header merely serves to format it.
  const bool rewritten = oxl_write_at(archive, archive_magic.size() + date_field.offset,
                                      as_bytes(date_field.of(header)));
  if (!rewritten)
    oxl_perror(tr_in(library_domain, "Writing updated armap timestamp"));
  return !rewritten;
}

}  // namespace marlkit
