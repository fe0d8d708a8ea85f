// The symbol table of a link that an ELF back end carries out, to an ELF file or to an image. Its
// entries also know what ELF says of a symbol, and it owns the link's section editors. Shared
// objects are refused, so nothing is dynamic.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "objfile/elf/constants.h"
#include "objfile/elf/link/eh_frame_editor.h"
#include "objfile/elf/link/section_merger.h"
#include "objfile/elf/link/stab_merger.h"
#include "objfile/link/link_info.h"

namespace marlkit {

struct elf_vtable_info;

// The small fields come first, where they fill the room that the base leaves after its flag.
struct elf_link_hash_entry : generic_link_hash_entry {
  static constexpr int64_t no_got_entry = -1;

  uint8_t elf_type = STT_NOTYPE;
  uint8_t st_other = 0;
  bool referenced_by_object : 1 = false;
  bool referenced_strongly : 1 = false;
  bool defined_by_object : 1 = false;  // or by a script
  bool forced_local : 1 = false;
  bool unique_global : 1 = false;
  bool needed_in_output : 1 = false;  // an output relocation or group names it
  uint32_t output_index = 0;          // in the output's symbol table; 0 until written

  uint64_t symbol_size = 0;
  int64_t got = no_got_entry;  // a count of references, and later an offset in the GOT
  elf_vtable_info* vtable_info = nullptr;

  uint8_t visibility() const { return st_other & visibility_mask; }
  void set_visibility(uint8_t visibility) { st_other = (st_other & ~visibility_mask) | visibility; }
};
static_assert(sizeof(elf_link_hash_entry) == sizeof(generic_link_hash_entry) + 3 * sizeof(uint64_t),
              "the small fields no longer lie in the room after the base's flag");

class elf_link_hash_table final : public link_hash_table {
 public:
  elf_link_hash_table() : link_hash_table(link_table_kind::elf) {}

  section_merger merge_info;
  stab_merger stab_info;
  eh_frame_editor eh_frame_info;
  section_record* tls_section = nullptr;  // the first thread-local output section

 private:
  link_hash_entry* new_entry(arena& storage) override {
    return storage.make<elf_link_hash_entry>();
  }
};

// Null when no ELF back end does the link; the entries are then not ELF ones either.
inline elf_link_hash_table* elf_hash_table(const link_info_record& info) {
  const bool is_elf = info.link_hash->table_kind == link_table_kind::elf;
  return is_elf ? static_cast<elf_link_hash_table*>(info.link_hash) : nullptr;
}

inline elf_link_hash_entry& as_elf_entry(link_hash_entry& entry) {
  return static_cast<elf_link_hash_entry&>(entry);
}
inline const elf_link_hash_entry* as_elf_entry(const link_hash_entry* entry) {
  return static_cast<const elf_link_hash_entry*>(entry);
}

// The `link_hash_table_create` and `copy_link_hash_symbol_type` of a back end's vectors.
link_hash_table* _oxl_elf_link_hash_table_create(object_file& output);
void _oxl_elf_copy_link_hash_symbol_type(link_hash_entry& to, const link_hash_entry& from);

// Passes the references to an alias on to the entry that it stands for.
void _oxl_elf_link_hash_copy_indirect(elf_link_hash_entry& target,
                                      const elf_link_hash_entry& alias);

// Whether a reference is settled inside the output. No entry means a local symbol.
bool _oxl_elf_symbol_refs_local_p(const elf_link_hash_entry* entry);

}  // namespace marlkit
