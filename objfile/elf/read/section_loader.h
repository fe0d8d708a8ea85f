// Turns the section headers of a file being recognised into the library's view of them: sections,
// symbol and string tables, relocations and groups. It lives as long as the recognition.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "objfile/elf/file_record.h"
#include "objfile/elf/read/group_table.h"

namespace marlkit {

class elf_section_loader {
 public:
  explicit elf_section_loader(object_file& file);

  // Deals with one header, once, after those that it depends on.
  [[nodiscard]] bool oxl_section_from_shdr(uint32_t index);

  // Resolves link-order links and group membership when all headers are dealt with. False after
  // reporting any that are wrong.
  [[nodiscard]] bool setup_sections();

 private:
  enum class progress : uint8_t { waiting, started, done };

  elf_shdr_record& header(uint32_t index) const { return *elf_.section_headers[index]; }
  void move_header(uint32_t index, elf_shdr_record& home);
  void reserve_room(uint64_t expected_sections);

  bool load_by_type(uint32_t index, std::string_view name);
  bool load_dynamic(uint32_t index, std::string_view name);
  bool load_symtab(uint32_t index, std::string_view name);
  bool load_dynsym(uint32_t index, std::string_view name);
  bool load_strtab(uint32_t index, std::string_view name);
  bool load_users_of_strtab(uint32_t index);
  bool load_relocations(uint32_t index, std::string_view name);
  bool attach_relocations(uint32_t index, section_record& target);
  std::optional<byte_vector> read_for_parsing(const elf_shdr_record& hdr);
  bool load_attributes(uint32_t index, std::string_view name);
  bool load_version_table(uint32_t index, std::string_view name, uint32_t& recorded_index,
                          elf_shdr_record& home);

  bool make_section_from_shdr(uint32_t index, std::string_view name);
  bool join_group(uint32_t index, section_record& section);
  std::optional<std::string_view> group_signature(const elf_shdr_record& group);
  bool resolve_link_order(section_record& section);

  object_file& file_;
  elf_file_record& elf_;
  elf_group_table groups_;
  std::vector<progress> progress_;
  // For each header, the indexes of those that link to it, in order.
  std::vector<std::vector<uint32_t>> linked_from_;
  std::vector<uint32_t> symbol_tables_;
  uint64_t bytes_parsed_ = 0;
  int depth_ = 0;
};

}  // namespace marlkit
