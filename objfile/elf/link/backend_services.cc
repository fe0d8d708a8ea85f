#include "objfile/elf/link/backend_services.h"

#include <bit>

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"

namespace marlkit {
namespace {

// A field in a word that is stored as one or more chunks, the most significant chunk first.
struct complex_field {
  explicit complex_field(uint64_t addend)
      : start(addend & low_bits(6)),
        length(addend >> 6 & low_bits(6)),
        word_size(addend >> 18 & low_bits(4)),
        chunk_size(addend >> 22 & low_bits(4)),
        counts_from_low_end(addend >> 27 & 1),
        is_signed(addend >> 28 & 1),
        truncates(addend >> 29 & 1) {}

  int word_bits() const { return 8 * word_size; }
  int shift() const {
    return counts_from_low_end ? start + 1 - length : word_bits() - start - length;
  }

  bool is_valid() const {
    return word_size <= 8 && std::has_single_bit<unsigned>(chunk_size) &&
           word_size % chunk_size == 0 && length > 0 && shift() >= 0 &&
           shift() + length <= word_bits();
  }

  // How far the chunk at a position of the word lies above the word's lowest bit.
  int chunk_shift(int position) const { return 8 * (word_size - position - chunk_size); }

  int start;
  int length;
  int word_size;
  int chunk_size;
  bool counts_from_low_end;
  bool is_signed;
  bool truncates;
};

}  // namespace

reloc_result oxl_elf_perform_complex_relocation(const object_file& file, mutable_byte_span contents,
                                                const elf_rela_record& reloc, uint64_t value) {
  const complex_field field(reloc.r_addend);
  if (field.word_size == 0)
    return reloc_result::ok;
  if (!field.is_valid())
    return reloc_result::not_supported;
  if (!range_within(reloc.r_offset, field.word_size, contents.size()))
    return reloc_result::out_of_range;

  const uint64_t mask = low_bits(field.length) << field.shift();
  const uint64_t bits = value << field.shift() & mask;
  for (int position = 0; position < field.word_size; position += field.chunk_size) {
    uint8_t* chunk = &contents[reloc.r_offset + position];
    const int shift = field.chunk_shift(position);
    const uint64_t old_bits = load_uint(chunk, field.chunk_size, file.data_order());
    store_uint(chunk, field.chunk_size, (old_bits & ~(mask >> shift)) | bits >> shift,
               file.data_order());
  }

  if (field.truncates)
    return reloc_result::ok;
  const auto rule = field.is_signed ? overflow_rule::signed_field : overflow_rule::unsigned_field;
  return oxl_check_overflow(rule, field.length, 0, field.word_bits(), value);
}

void oxl_elf_gc_common_finalize_got_offsets(const object_file& output, link_info_record& info) {
  constexpr int64_t entry_size = elf_class_ops::arch_size / 8;
  const elf_target_hooks& hooks = elf_hooks(output);
  int64_t next_offset = hooks.want_got_plt ? 0 : static_cast<int64_t>(hooks.got_header_size);
  const auto assign = [&](int64_t& got) {
    got = got > 0 ? std::exchange(next_offset, next_offset + entry_size)
                  : elf_link_hash_entry::no_got_entry;
  };

  for (object_file* file : info.input_files) {
    if (!has_elf_data(*file))
      continue;
    for (int64_t& got : elf_data(*file).link.local_got)
      assign(got);
  }
  for (link_hash_entry* entry : info.link_hash->entries())
    assign(as_elf_entry(entry->past_warning()).got);
}

bool oxl_elf_gc_common_final_link(object_file& output, link_info_record& info,
                                  elf_link_backend& backend) {
  if (!elf_hash_table(info))
    return false;
  oxl_elf_gc_common_finalize_got_offsets(output, info);
  return oxl_elf_final_link(output, info, backend);
}

}  // namespace marlkit
