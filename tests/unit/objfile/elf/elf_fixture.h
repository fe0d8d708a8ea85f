// Makes ELF files in memory: sound ones through the library, and odd ones byte by byte. It
// stands on the library's fixture, which collects what the library reports.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "objfile/core/recognition.h"
#include "objfile/core/target_choice.h"
#include "objfile/elf/file_record.h"
#include "support/byte_writer.h"
#include "tests/unit/library_fixture.h"

namespace marlkit {

// A loadable, read-only segment with code and bytes in the file gets exactly these flags, so tests
// also compare against them.
inline constexpr section_flags code_flags = ALLOC | LOAD | CONTENTS | READONLY | CODE;
inline constexpr section_flags data_flags = ALLOC | LOAD | CONTENTS | DATA;

// Little-endian 32-bit words.
inline byte_vector words(std::initializer_list<uint32_t> values) {
  byte_vector bytes;
  byte_writer out(bytes, byte_order::little);
  for (const uint32_t value : values)
    out.u32(value);
  return bytes;
}

inline byte_vector text_bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// A little-endian RX file put together without the library's writer. Section indexes count from 1
// in the order of `sections`; the name table comes last.
struct raw_elf {
  struct section {
    std::string name;
    uint32_t type = SHT_PROGBITS;
    byte_vector contents{};
    uint32_t link = 0;
    uint32_t info = 0;
    uint32_t entsize = 0;
    uint32_t flags = 0;
    // Goes into the header in place of the real size, so that a test can describe a section that
    // is larger or smaller than its contents.
    std::optional<uint32_t> claimed_size{};
  };
  struct segment {
    uint32_t type = PT_LOAD;
    byte_vector contents{};
    uint32_t address = 0;
    // Written as given and not raised to the size of the contents, so it stays 0 unless a test
    // sets it.
    uint32_t memory_size = 0;
    uint32_t flags = PF_R;
  };

  uint16_t type = ET_REL;
  std::vector<section> sections{};
  std::vector<segment> segments{};

  byte_vector bytes() const {
    // Room for the file header of 52 bytes and 32 for each program header is kept free at the
    // front. The writer appends after it, so `out.size()` is the file offset of whatever comes
    // next: 84 with one segment.
    byte_vector body(52 + 32 * segments.size());
    byte_writer out(body, byte_order::little);
    byte_vector program_headers;
    for (const segment& part : segments) {
      const auto size = static_cast<uint32_t>(part.contents.size());
      append(program_headers, words({part.type, static_cast<uint32_t>(out.size()), part.address,
                                     part.address, size, part.memory_size, part.flags, 4}));
      out.bytes(part.contents);
    }

    std::vector<section> all = sections;
    all.push_back({".shstrtab", SHT_STRTAB, {0}});
    // The zeros are the empty header of index 0, which is why the sections given count from 1.
    byte_vector headers(40);
    for (const section& part : all) {
      // The name table is the last element of `all` and grows during the loop. When its own turn
      // comes, its name has to be added before its size and contents are written, or the last name
      // would be missing.
      const auto name = static_cast<uint32_t>(all.back().contents.size());
      append(all.back().contents, text_bytes(part.name + '\0'));
      append(headers, words({name, part.type, part.flags, 0, static_cast<uint32_t>(out.size()),
                             part.claimed_size.value_or(part.contents.size()), part.link, part.info,
                             1, part.entsize}));
      out.bytes(part.contents);
    }

    const auto count = static_cast<uint32_t>(all.size());
    // These 13 words fill the 52 bytes of the file header. This must happen before the section
    // headers are appended, because `out.size()` is their offset here. With two sections given,
    // `count` is 3 with the name table: the file then has 4 headers, and the name table has index
    // 3.
    byte_vector front =
        words({0x464c457f, 0x010101, 0, 0, uint32_t{EM_RX} << 16 | type, 1, 0, 52,
               static_cast<uint32_t>(out.size()), 0, 32 << 16 | 52,
               40 << 16 | static_cast<uint32_t>(segments.size()), count << 16 | (count + 1)});
    append(front, program_headers);
    std::ranges::copy(front, body.begin());
    out.bytes(headers);
    return body;
  }

  static void append(byte_vector& to, const byte_vector& more) {
    to.insert(to.end(), more.begin(), more.end());
  }
};

class elf_fixture : public library_fixture {
 protected:
  // An empty target name leaves the choice to the default and to recognition. The name f is what
  // reports about such a file show.
  static unique_object_file in_memory(io_direction direction, target_name target,
                                      byte_vector bytes = {}) {
    auto file = std::make_unique<object_file>("f", direction);
    oxl_find_target(target, file.get());
    file->io_ops = std::make_unique<memory_image>(std::move(bytes));
    file->file_flags = IN_MEMORY;
    return file;
  }

  // Null when the bytes are not recognised.
  static unique_object_file read(byte_vector bytes, object_format format = object_format::object) {
    unique_object_file file = in_memory(io_direction::read, {}, std::move(bytes));
    return oxl_check_format(*file, format) ? std::move(file) : nullptr;
  }

  static unique_object_file create(object_flags flags = 0,
                                   std::string_view target = "elf32-rx-le") {
    unique_object_file file = in_memory(io_direction::write, target);
    // The calls are chained, so the first failure stops the rest. The test is marked as failed,
    // but the file is still returned.
    EXPECT_TRUE(oxl_set_format(*file, object_format::object) && oxl_set_file_flags(*file, flags) &&
                oxl_set_arch_mach(*file, architecture::rx, default_machine));
    return file;
  }

  static section_record& add_section(object_file& file, std::string_view name, section_flags flags,
                                     uint64_t size, uint64_t address = 0) {
    section_record& section = *oxl_make_section_anyway(file, name, flags);
    section.size = size;
    section.vma = section.lma = address;
    return section;
  }

  static symbol_record& add_symbol(object_file& file, std::string_view name,
                                   section_record& section, uint64_t value, symbol_flags flags) {
    symbol_record& symbol = file.target->make_empty_symbol(file);
    // Assigning the whole record resets the fields not listed here. The file keeps a pointer to
    // it, and `symbol_count` must grow along with `out_symbols`.
    symbol = {.owner = &file, .name = name, .value = value, .section = &section, .flags = flags};
    file.out_symbols.push_back(&symbol);
    ++file.symbol_count;
    return symbol;
  }

  // Completes an output.
  static byte_vector bytes_of(object_file& file) {
    EXPECT_TRUE(file.target->write_object(file)) << oxl_errmsg();
    // The cast holds for files made by `in_memory`, whose `io_ops` is a memory image. The caller
    // gets a copy of the buffer.
    return static_cast<memory_image&>(*file.io_ops).buffer;
  }

  static std::vector<std::string> section_names(const object_file& file) {
    // The names are copied, so the list stays valid when the file is gone.
    std::vector<std::string> names;
    for (const section_record& section : file.sections)
      names.emplace_back(section.name);
    return names;
  }
};

}  // namespace marlkit
