/*
 * Adds a build ID note to an ELF output in two steps. add_build_id_note first makes a section of
 * the final size in the first input, so that layout can give it room. It then registers a callback
 * that computes the ID from the written output and puts the note at its place in the file. The
 * size from id_size and the bytes from make_id must agree for each style, so a new style has to be
 * added to both.
 */
#include "linker/emulation/build_id.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "objfile/elf/constants.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/write/writer.h"
#include "support/ascii.h"
#include "support/byte_writer.h"
#include "support/digest.h"
#include "support/files.h"

namespace marlkit::vk {

namespace {

constexpr std::string_view note_owner = "GNU";
// Three words of 4 bytes and "GNU" with its final null make 12 + 4 = 16.
constexpr size_t note_header_size = 16;  // Three words and the owner's name.
constexpr unsigned note_alignment_power = 2;
constexpr size_t uuid_size = 16;

// "0x" and pairs of hexadecimal digits, which "-" and ":" may set apart.
std::optional<byte_vector> literal_id(std::string_view style) {
  if (!style.starts_with("0x") || style == "0x")
    return std::nullopt;
  byte_vector bytes;
  // "0x12-ab" gives the two bytes 0x12 and 0xab. "0x123" fails, because the 3 is left without a
  // partner.
  for (std::string_view rest = style.substr(2); !rest.empty();) {
    if (contains("-:", rest[0])) {
      rest.remove_prefix(1);
    } else if (rest.size() >= 2 && is_hex_digit(rest[0]) && is_hex_digit(rest[1])) {
      bytes.push_back(static_cast<uint8_t>(hex_value(rest[0]) << 4 | hex_value(rest[1])));
      rest.remove_prefix(2);
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

// Empty for an unknown style.
std::optional<size_t> id_size(std::string_view style) {
  if (style == "md5")
    return md5_size;
  if (style == "sha1")
    return sha1_size;
  if (style == "uuid")
    return uuid_size;
  // The literal is parsed here for its length only; make_id parses the same text again for the
  // bytes.
  const std::optional<byte_vector> literal = literal_id(style);
  return literal ? std::optional(literal->size()) : std::nullopt;
}

// Feeds the output to the digest piece by piece, so the contents need not be held in memory as a
// whole.
std::optional<byte_vector> digest_id(object_file& output, digest& sum) {
  if (!oxl_elf32_checksum_contents(output, [&](byte_span bytes) { sum.update(bytes); }))
    return std::nullopt;
  return sum.finish();
}

std::optional<byte_vector> random_id() {
  byte_vector bytes(uuid_size);
  const unique_file source = open_file("/dev/urandom", "rb");
  // A short read counts as a failure, so an ID that is only partly random is not used.
  if (!source || std::fread(bytes.data(), 1, bytes.size(), source.get()) != bytes.size())
    return oxl_fail(library_error::system_call, std::nullopt);
  return bytes;
}

std::optional<byte_vector> make_id(std::string_view style, object_file& output) {
  if (style == "md5")
    return digest_id(output, *make_md5());
  if (style == "sha1")
    return digest_id(output, *make_sha1());
  return style == "uuid" ? random_id() : literal_id(style);
}

bool write_build_id_section(object_file& output, const section_record& note, std::string_view style,
                            diagnostics& messages) {
  // In a section without bytes in the file the note would land on something else.
  const section_record* home = note.output_section;
  if (!home || home->is_absolute() || elf_data(*home).this_hdr->sh_type == SHT_NOBITS) {
    messages.einfo("%P: warning: .note.gnu.build-id section discarded, --build-id ignored.\n");
    // A discarded note is no error: the link succeeds with a warning. False is kept for an ID that
    // cannot be made or a write that fails.
    return true;
  }
  const std::optional<byte_vector> id = make_id(style, output);
  if (!id)
    return false;

  byte_vector bytes;
  // The words follow the byte order of the output, not that of the host.
  byte_writer out(bytes, output.data_order());
  out.u32(note_owner.size() + 1);
  out.u32(id->size());
  out.u32(NT_GNU_BUILD_ID);
  out.c_string(note_owner);
  out.bytes(*id);
  // The note may share its output section with others, so its offset there is added to the file
  // position of that section.
  return oxl_write_at(output, home->filepos + note.output_offset, bytes);
}

section_record* make_note_section(object_file& file, std::string_view style,
                                  diagnostics& messages) {
  const std::optional<size_t> size = id_size(style);
  if (!size) {
    messages.einfo("%P: warning: unrecognized --build-id style ignored.\n");
    return nullptr;
  }
  section_record* note = oxl_make_section(
      file, ".note.gnu.build-id",
      ALLOC | LOAD | CONTENTS_IN_MEMORY | SECTION_LINKER_CREATED | READONLY | DATA);
  if (!note) {
    messages.einfo("%P: warning: Cannot create .note.gnu.build-id section, --build-id ignored.\n");
    return nullptr;
  }

  // The power 2 stands for an alignment of 4 bytes.
  note->alignment_power = note_alignment_power;
  note->size = note_header_size + *size;
  if (has_elf_data(*note))
    elf_data(*note).this_hdr->sh_type = SHT_NOTE;
  return note;
}

}  // namespace

void add_build_id_note(link_info_record& info, diagnostics& messages) {
  const section_record* note = nullptr;
  if (info.build_id_style && !info.input_files.empty())
    note = make_note_section(*info.input_files.front(), *info.build_id_style, messages);
  // Clearing the style leaves it set only when there is a note to fill in. The callback depends on
  // this when it dereferences the style.
  if (!note) {
    info.build_id_style.reset();
    return;
  }
  // The callback holds info and messages by reference and note as a pointer, so all three must
  // live until the output has been written.
  elf_data(*info.output_file).output.after_write = [note, &info, &messages](object_file& output) {
    return write_build_id_section(output, *note, *info.build_id_style, messages);
  };
}

}  // namespace marlkit::vk
