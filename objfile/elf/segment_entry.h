// One planned program header of an output file. The file's ELF record owns the list of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "objfile/elf/constants.h"

namespace marlkit {

struct section_record;

// The layout works out whatever is left unset here from the sections.
struct elf_segment_entry {
  uint64_t p_type = PT_NULL;
  std::optional<uint64_t> p_flags{};
  std::optional<uint64_t> p_paddr{};
  // How far the segment starts below its first section.
  uint64_t p_vaddr_offset = 0;
  std::optional<uint64_t> p_align{};
  // The size of a PT_GNU_RELRO segment outside a link.
  std::optional<uint64_t> p_size{};
  // The least room to leave at the start of the file for the headers.
  uint64_t header_size = 0;
  bool includes_filehdr = false;
  bool includes_phdrs = false;
  std::vector<section_record*> sections{};

  bool includes_headers() const { return includes_filehdr || includes_phdrs; }
};

// The name of a segment type as listings show it, if it has one.
std::optional<std::string_view> get_segment_type(uint64_t p_type);

}  // namespace marlkit
