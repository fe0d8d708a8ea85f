#include "assembler/layout/section_contents.h"

#include <algorithm>

#include "assembler/layout/relaxation.h"

namespace marlkit::qs {
namespace {

void convert_padding(const write_out& job, frag& fragment) {
  job.target.handle_align(fragment);
  const uint64_t padding = fragment.next->address() - fragment.address() - fragment.fix_size;
  fragment.set_repeat_count(static_cast<int64_t>(padding) / fragment.var_size);
  if (fragment.repeat_count() < 0) {
    job.diag.bad_where(fragment.place, "attempt to .org/.space backwards? (%ld)",
                       fragment.repeat_count());
    fragment.set_repeat_count(0);
  } else if (!job.diag.had_errors()) {
    // The first estimate checks this too, but it leaves every .org and .space out.
    whole_patterns(fragment, padding, job.diag);
  }
  fragment.kind = FRAG_FILL;
}

void convert_leb128(const write_out& job, frag& fragment) {
  asm_symbol& symbol = *fragment.leb128_value();
  const size_t size =
      output_leb128(fragment.tail(), job.symbols.get_value(symbol), leb128_kind_of(fragment));
  // No relocation can take a symbol into a LEB128 number, so an undefined one would silently
  // leave only its offset. Relaxation, too, took an undefined symbol plus an offset for 0.
  const bool undefined = !symbol.is_defined();
  if (undefined || (std::cmp_not_equal(size, fragment.leb128_size()) && symbol.is_equated())) {
    const asm_symbol& named = symbol.is_equated() ? *symbol.value.add_symbol : symbol;
    job.diag.bad_where(fragment.place, "attempt to get value of unresolved symbol `%s'",
                       named.name);
  }
  fragment.fix_size += static_cast<uint32_t>(size);
  fragment.forget_leb128_value();
  frag_wane(fragment);
}

void convert_to_fill(const write_out& job, frag& fragment, section_record& section) {
  if (fragment.is_alignment() || fragment.kind == FRAG_ORG || fragment.kind == FRAG_SPACE) {
    convert_padding(job, fragment);
  } else if (fragment.kind == FRAG_LEB128) {
    convert_leb128(job, fragment);
  } else if (fragment.kind != FRAG_FILL) {
    const bool is_instruction = fragment.kind == FRAG_MACHINE_DEPENDENT;
    relaxer_for(job, fragment.kind).convert_frag(fragment, section);
    // The bytes written must be those that relaxation made room for, or what follows is misplaced.
    if (is_instruction)
      job.diag.assert_that(fragment.next->address() - fragment.address() == fragment.fix_size);
    frag_wane(fragment);
  }
}

void check_addressable(const write_out& job, uint64_t size) {
  if (size > low_bits(job.output.arch->bits_per_address)) {
    job.diag.fatal("can't write %s: %s", job.output.file_name,
                   oxl_errmsg(library_error::file_too_big));
  }
}

// Gathers the many small pieces of a section into few large writes.
class contents_writer {
 public:
  contents_writer(const write_out& job, section_record& section) : job_(job), section_(section) {
    buffer_.reserve(std::min<uint64_t>(section.size, 2 * batch_size));
  }

  void append(byte_span bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (buffer_.size() >= batch_size)
      flush();
  }

  void repeat(byte_span pattern, uint64_t count) {
    if (pattern.empty())
      return;
    const uint64_t per_batch = batch_size / pattern.size() + 1;
    if (count >= per_batch) {
      flush();
      append_copies(pattern, per_batch);
      for (; count >= per_batch; count -= per_batch) {
        if (!write_buffer())
          job_.diag.fatal("cannot write to output file");
      }
      buffer_.clear();
    }
    append_copies(pattern, count);
  }

  // Zeros up to the size, from the end of what was written.
  void pad_to(uint64_t size) {
    const uint64_t written = offset_ + buffer_.size();
    constexpr uint8_t zero = 0;
    if (size > written)
      repeat({&zero, 1}, size - written);
  }

  void flush() {
    if (!buffer_.empty() && !write_buffer())
      job_.diag.fatal("can't write %s: %s", job_.output.file_name, oxl_errmsg(oxl_get_error()));
    buffer_.clear();
  }

 private:
  static constexpr size_t batch_size = 64 * 1024;

  void append_copies(byte_span pattern, uint64_t count) {
    if (pattern.size() == 1) {
      buffer_.insert(buffer_.end(), count, pattern.front());
      return;
    }
    for (; count > 0; --count)
      buffer_.insert(buffer_.end(), pattern.begin(), pattern.end());
  }

  bool write_buffer() {
    const uint64_t start = std::exchange(offset_, offset_ + buffer_.size());
    return oxl_set_section_contents(job_.output, section_, buffer_, start);
  }

  const write_out& job_;
  section_record& section_;
  byte_vector buffer_;
  uint64_t offset_ = 0;
};

}  // namespace

void size_seg(const write_out& job, section_info& whole) {
  section_record& section = *whole.section;
  job.sections.subseg_change(section, 0);

  // An aligned section ends with an alignment and an empty fragment (see
  // section_table::subsegs_finish); the size of any other is already a multiple of its alignment.
  // Only the text section that took in the data section's fragments (-R) ends otherwise: on the
  // data, behind the alignment, so its padding follows the last fragment (see write_contents).
  frag* closing_alignment = nullptr;
  uint64_t size = 0;
  for (frag* fragment = whole.first_frag; fragment; fragment = fragment->next) {
    const bool is_alignment = fragment->is_alignment();
    convert_to_fill(job, *fragment, section);
    fragment->settle_address();
    // Enormous repeat counts would make the addresses wrap round to small ones.
    check_addressable(job, static_cast<uint64_t>(fragment->repeat_count()));
    if (fragment->next)
      closing_alignment = is_alignment ? fragment : nullptr;
    else
      size = fragment->address() + fragment->fix_size;
  }
  if (size == 0 && section.size != 0 && section.has(CONTENTS))
    return;

  if (size != 0 && !whole.bss)
    section.flags |= CONTENTS;
  section.flags &= ~RELOC;

  const uint64_t rounded = job.target.md_section_align(section, size);
  check_addressable(job, std::max(size, rounded));
  job.diag.assert_that(oxl_set_section_size(job.output, section, rounded));
  if (rounded > size && closing_alignment) {
    const uint64_t padding = rounded - size;
    job.diag.assert_that(padding % closing_alignment->var_size == 0);
    closing_alignment->set_repeat_count(
        closing_alignment->repeat_count() +
        static_cast<int64_t>(padding / closing_alignment->var_size));
  }
}

void write_contents(const write_out& job, const section_info& whole) {
  if (!whole.section->has(CONTENTS))
    return;
  contents_writer writer(job, *whole.section);
  for (const frag* fragment = whole.first_frag; fragment; fragment = fragment->next) {
    job.diag.assert_that(fragment->kind == FRAG_FILL && fragment->repeat_count() >= 0);
    writer.append({fragment->bytes, fragment->fix_size});
    writer.repeat({fragment->tail(), fragment->var_size},
                  static_cast<uint64_t>(fragment->repeat_count()));
  }
  writer.pad_to(whole.section->size);
  writer.flush();
}

}  // namespace marlkit::qs
