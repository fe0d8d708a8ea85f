/*
 * Closes the gaps left by dropped call-frame entries and moves the pointers in the kept ones
 * along. Laying out comes first, as mapping and writing both depend on the new offsets and size it
 * sets. Writing edits a copy of each kept entry and places it in a zeroed buffer. Mapping and
 * rewriting share the rules for which pointers turn pc-relative and how far insertions push a
 * position, so that relocations land on the moved fields.
 */
#include "objfile/elf/link/eh_frame_section.h"

#include <algorithm>

#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

// Absolute pointers also get a fixed format, while the indirect flag survives: 0x00 becomes 0x1b
// and 0x80 becomes 0x9b.
uint8_t make_pc_relative(uint8_t encoding) {
  const bool is_address_sized = (encoding & ~DW_EH_PE_indirect) == DW_EH_PE_absptr;
  return encoding | DW_EH_PE_pcrel | (is_address_sized ? DW_EH_PE_sdata4 : 0);
}

// Whether the writer makes the pointer at this position pc-relative, so that it needs no
// relocation in the output.
bool becomes_pc_relative(const eh_frame_entry& entry, size_t position) {
  if (entry.is_cie())
    return entry.cie->make_personality_relative && position == entry.cie->personality_position;
  if (!entry.is_fde())
    return false;
  if (position == entry.lsda_position)
    return entry.cie->make_lsda_relative;
  // The binary search needs `set_loc_positions` in ascending order.
  return entry.cie->make_relative &&
         (position == eh_body_position ||
          std::ranges::binary_search(entry.set_loc_positions, position));
}

// How far the additions to an entry push what is at this position. Those to an FDE come after the
// function's address; those to a CIE come before every pointer.
size_t shift_of(const eh_frame_entry& entry, size_t position) {
  // With four-byte pointers, an FDE's address at 8 stays, and what follows its range, from 16 on,
  // moves by 1.
  return entry.is_fde() && position == eh_body_position ? 0 : entry.added_bytes();
}

// The bytes of one entry on their way to the output.
class entry_rewriter {
 public:
  entry_rewriter(const section_record& section, const eh_frame_entry& entry, byte_span contents)
      : section_(section),
        entry_(entry),
        cie_(*entry.cie),
        order_(section.owner->data_order()),
        bytes_(contents.begin() + entry.offset, contents.begin() + entry.offset + entry.size) {}

  void rewrite_cie();
  void rewrite_fde();

  // Before rewriting: the address that an FDE describes, unless its base is unknown.
  std::optional<uint64_t> function_address() const;

  // Comes after the rewriting, when the copy has its final length. An entry of 21 bytes that
  // gained one takes 24 in the output: its length field says 20 and the last two bytes stay zero.
  void copy_to(byte_vector& laid_out) {
    store<uint32_t>(bytes_.data(), entry_.output_size() - eh_length_size, order_);
    std::ranges::copy(bytes_, laid_out.data() + entry_.new_offset);
  }

 private:
  uint64_t read_pointer(size_t position, uint8_t encoding) const;
  void move_pointer(size_t position, uint8_t encoding);
  void insert(size_t position, uint8_t byte) { bytes_.insert(bytes_.begin() + position, byte); }
  void add_fde_encoding();

  const section_record& section_;
  const eh_frame_entry& entry_;
  const cie_record& cie_;
  byte_order order_;
  byte_vector bytes_;
};

uint64_t entry_rewriter::read_pointer(size_t position, uint8_t encoding) const {
  const size_t width = get_DW_EH_PE_width(encoding);
  const uint64_t value = load_uint(&bytes_[position], width, order_);
  return encoding & DW_EH_PE_signed ? sign_extend(value, 8 * width) : value;
}

// Keeps a pointer at its target although its field moves. A null pointer stays null.
void entry_rewriter::move_pointer(size_t position, uint8_t encoding) {
  uint64_t value = read_pointer(position, encoding);
  if (value == 0)
    return;
  // Positions are those of the input, so this must run before `insert` shifts the bytes;
  // `shift_of` allows for that shift.
  const uint64_t new_offset = entry_.new_offset + position + shift_of(entry_, position);
  // A pc-relative value grows by as much as its field moves back: 0x100 in a field that goes from
  // 0x48 to 0x28 becomes 0x120. An absolute one loses the field's output address instead.
  if (eh_encoding_class(encoding) == DW_EH_PE_pcrel)
    value += entry_.offset + position - new_offset;
  else if (becomes_pc_relative(entry_, position))
    value -= section_.output_address() + new_offset;
  store_uint(&bytes_[position], get_DW_EH_PE_width(encoding), value, order_);
}

void entry_rewriter::rewrite_cie() {
  if (cie_.personality_position != 0)
    move_pointer(cie_.personality_position, cie_.personality_encoding);
  if (cie_.make_personality_relative)
    bytes_[cie_.personality_encoding_position] = make_pc_relative(cie_.personality_encoding);
  if (cie_.make_lsda_relative)
    bytes_[cie_.lsda_encoding_position] = make_pc_relative(cie_.lsda_encoding);

  // An existing encoding byte is patched in place. Inserting one comes last, because it
  // invalidates the recorded positions.
  if (cie_.add_fde_encoding)
    add_fde_encoding();
  else if (cie_.make_relative)
    bytes_[cie_.fde_encoding_position] = make_pc_relative(cie_.fde_encoding);
}

// "R" becomes the first letter after any "z". The data goes in first, as it lies further on.
void entry_rewriter::add_fde_encoding() {
  // The letters follow the length, the id and the version byte, so they begin at 9. An empty
  // augmentation that gains both additions becomes "zR", with a data size of 1 and 0x1b as the
  // data.
  constexpr size_t letters_position = eh_body_position + 1;
  const bool sized = cie_.has_sized_augmentation() || cie_.add_augmentation_size;
  if (cie_.add_augmentation_size)
    insert(cie_.augmentation_data_position, 0);
  if (sized)
    ++bytes_[cie_.augmentation_data_position];
  insert(cie_.augmentation_data_position + sized, make_pc_relative(DW_EH_PE_absptr));

  if (cie_.add_augmentation_size)
    insert(letters_position, 'z');
  insert(letters_position + sized, 'R');
}

void entry_rewriter::rewrite_fde() {
  // The field holds the distance back from itself to the CIE, measured in the output section
  // because the CIE may come from another input. A field at 0x44 whose CIE is at 0 holds 0x44.
  const uint64_t pointer_offset = section_.output_offset + entry_.new_offset + eh_length_size;
  const uint64_t cie_offset = cie_.section->output_offset + cie_.entry->new_offset;
  store<uint32_t>(&bytes_[eh_length_size], pointer_offset - cie_offset, order_);

  move_pointer(eh_body_position, cie_.fde_encoding);
  if (entry_.lsda_position != 0)
    move_pointer(entry_.lsda_position, cie_.lsda_encoding);
  for (const size_t position : entry_.set_loc_positions)
    move_pointer(position, cie_.fde_encoding);
  // The zero size goes behind the address and the range; inserting it earlier would spoil the
  // positions used above.
  if (cie_.add_augmentation_size)
    insert(eh_body_position + 2 * get_DW_EH_PE_width(cie_.fde_encoding), 0);
}

std::optional<uint64_t> entry_rewriter::function_address() const {
  const uint64_t value = read_pointer(eh_body_position, cie_.fde_encoding);
  if (value == 0)
    return 0;
  switch (eh_encoding_class(cie_.fde_encoding)) {
    case DW_EH_PE_pcrel:
      return value + section_.output_address() + entry_.offset + eh_body_position;
    case DW_EH_PE_textrel: return std::nullopt;
    case DW_EH_PE_datarel: {
      const section_record* got = oxl_get_section_by_name(*section_.output_section->owner, ".got");
      return got ? std::optional(value + got->vma) : std::nullopt;
    }
    default: return value;
  }
}

}  // namespace

bool eh_frame_section::lay_out() {
  uint64_t size = 0;
  for (eh_frame_entry& entry : entries) {
    entry.new_offset = size;
    size += entry.output_size();
  }
  // A repeated layout finds the size already changed, so the input's size is saved the first time
  // only.
  if (section.info_kind != section_info_kind::eh_frame)
    section.rawsize = section.size;
  section.info_kind = section_info_kind::eh_frame;
  elf_data(section).link.sec_info = this;
  return std::exchange(section.size, size) != size;
}

std::optional<section_place> eh_frame_section::map_offset(uint64_t offset) const {
  // An offset past the input's end keeps its distance from the end: 0x104 in 0x100 bytes cut to
  // 0xc0 maps to 0xc4.
  if (offset >= section.rawsize)
    return section_place{&section, offset - section.rawsize + section.size};
  // Finds the last entry that starts at or before the offset, which needs entries in ascending
  // order from 0.
  const eh_frame_entry& entry =
      *std::prev(std::ranges::upper_bound(entries, offset, {}, &eh_frame_entry::offset));
  const size_t position = offset - entry.offset;
  if (entry.removed || position >= entry.size || becomes_pc_relative(entry, position))
    return std::nullopt;
  return section_place{&section, entry.new_offset + position + shift_of(entry, position)};
}

// Zeros serve both as padding, where they are no-ops, and as the terminator.
bool eh_frame_section::write(byte_vector& contents) {
  byte_vector laid_out(section.size);
  for (const eh_frame_entry& entry : entries) {
    if (entry.removed || !entry.cie)
      continue;
    entry_rewriter rewriter(section, entry, contents);
    if (entry.is_cie()) {
      rewriter.rewrite_cie();
    } else {
      // The address has to be read before `rewrite_fde` changes the pointer.
      const auto address = header_.table_wanted ? rewriter.function_address() : std::nullopt;
      if (address)
        header_.table.push_back({*address, section.output_address() + entry.new_offset});
      rewriter.rewrite_fde();
    }
    rewriter.copy_to(laid_out);
  }
  return write_at_output_offset(section, laid_out);
}

}  // namespace marlkit
