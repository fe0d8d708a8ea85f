// The directives that set storage aside by name: common symbols, and their local kin in bss.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "assembler/directives/directive_group.h"
#include "assembler/directives/space_directives.h"
#include "objfile/elf/records.h"

namespace marlkit::qs {

class common_directives : public directive_group {
 public:
  // Reads what follows the size and gives the symbol its storage. False when it has rejected the
  // statement.
  using completion = std::function<bool(asm_symbol& symbol, uint64_t size)>;

  common_directives(const directive_context& context, space_directives& space)
      : directive_group(context), space_(space) {}

  pseudo_op_rows rows();

  // "name, size" and whatever `complete` reads. Null when the statement was rejected.
  asm_symbol* s_comm_internal(const completion& complete);
  // With a unit, an alignment must follow the size; without, the size decides it.
  asm_symbol* s_lcomm(std::optional<alignment_unit> unit = std::nullopt);
  void s_mri_common();

  // ", alignment". One in bytes comes back as its power of two, any other as it stands. None when
  // the statement was rejected.
  std::optional<uint64_t> parse_align(alignment_unit unit);
  void bss_alloc(asm_symbol& symbol, uint64_t size, uint64_t alignment_power);

 private:
  void s_comm();
  std::optional<uint64_t> read_size();
  std::string read_mri_common_name();

  space_directives& space_;
};

// The size, the "other" byte and a common's alignment, as they will be written.
elf_sym_record& elf_fields(symbol_table& symbols, asm_symbol& symbol);

}  // namespace marlkit::qs
