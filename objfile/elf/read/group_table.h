// The section groups of a file while its section headers are being read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace marlkit {

struct elf_shdr_record;
struct object_file;
struct section_record;

// Whether an SHT_GROUP header has room for a flag word and at least one member, in whole words.
bool is_valid_group_header(const elf_shdr_record& header);

class elf_group_table {
 public:
  struct group {
    uint32_t header_index = 0;
    uint32_t flag_word = 0;
    std::vector<uint32_t> listed_indexes{};
    // Known once a section has joined.
    std::optional<std::string_view> name{};
    std::vector<section_record*> members{};
  };

  explicit elf_group_table(object_file& file) : file_(file) {}

  // Reads all groups, the first time. A file in which no section claims to be a member never does.
  [[nodiscard]] bool load();

  // The first group that lists the section with that ELF index, or null.
  group* group_listing(uint32_t index);

  // Ties the group sections and their members together, once every section has been made. False
  // after reporting members that are neither sections nor relocation sections.
  [[nodiscard]] bool attach_members();

 private:
  bool load_group(uint32_t header_index);
  bool attach(group& listed, section_record& group_section);

  object_file& file_;
  bool loaded_ = false;
  uint64_t bytes_loaded_ = 0;
  std::vector<group> groups_;
  std::vector<std::optional<uint32_t>> group_by_index_;
};

}  // namespace marlkit
