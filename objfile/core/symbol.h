// Symbols as every format presents them. They live in their file's arena; the vectors of pointers
// that the library hands out belong to the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlkit {

struct object_file;
struct section_record;

using symbol_flags = uint32_t;

inline constexpr symbol_flags SYMBOL_LOCAL = 0x1;
inline constexpr symbol_flags SYMBOL_GLOBAL = 0x2;
inline constexpr symbol_flags SYMBOL_DEBUGGING = 0x4;  // Also on section and file symbols.
inline constexpr symbol_flags SYMBOL_FUNCTION = 0x8;
inline constexpr symbol_flags SYMBOL_KEEP = 0x20;
inline constexpr symbol_flags SYMBOL_WEAK = 0x80;
inline constexpr symbol_flags SYMBOL_SECTION = 0x100;
inline constexpr symbol_flags SYMBOL_OLD_COMMON = 0x200;  // Was common before a link placed it.
inline constexpr symbol_flags SYMBOL_NOT_AT_END = 0x400;  // A global written among the locals.
inline constexpr symbol_flags SYMBOL_CONSTRUCTOR = 0x800;
inline constexpr symbol_flags SYMBOL_WARNING = 0x1000;
inline constexpr symbol_flags SYMBOL_INDIRECT = 0x2000;
inline constexpr symbol_flags SYMBOL_FILE = 0x4000;
inline constexpr symbol_flags SYMBOL_DYNAMIC = 0x8000;
inline constexpr symbol_flags SYMBOL_OBJECT = 0x10000;
inline constexpr symbol_flags SYMBOL_THREAD_LOCAL = 0x40000;
inline constexpr symbol_flags SYMBOL_RELC = 0x80000;    // The name is a relocation expression.
inline constexpr symbol_flags SYMBOL_SRELC = 0x100000;  // Likewise, signed.
inline constexpr symbol_flags SYMBOL_SYNTHETIC = 0x200000;
inline constexpr symbol_flags SYMBOL_IFUNC = 0x400000;
inline constexpr symbol_flags SYMBOL_UNIQUE = 0x800000;

// A format may extend the record; the owner's flavour tells which kind a symbol is. The flags come
// last, so that an extension's first small field fills the space after them.
struct symbol_record {
  object_file* owner = nullptr;
  std::string_view name;
  uint64_t value = 0;  // Relative to the section; of a common symbol, its size.
  section_record* section = nullptr;
  uint64_t udata = 0;  // For the application: a number, or a pointer through user_data().
  symbol_flags flags = 0;

  // Whether any of the flags is set.
  bool has(symbol_flags mask) const { return (flags & mask) != 0; }
  // The value plus the section's address.
  uint64_t address() const;

  template <class T>
  T* user_data() const {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): set_user_data put a pointer into the number.
    return reinterpret_cast<T*>(udata);
  }
  void set_user_data(const void* data) { udata = reinterpret_cast<uintptr_t>(data); }
};

using symbol_vector = std::vector<symbol_record*>;
using symbol_span = std::span<symbol_record* const>;

struct symbol_info_record {
  uint64_t value = 0;
  char type = '?';
  std::string_view name;
  // Filled only by formats whose symbol tables hold STABS entries.
  uint8_t stab_type = 0;
  int8_t stab_other = 0;
  int16_t stab_desc = 0;
  std::string_view stab_name;
};

enum class symbol_table_kind { ordinary, dynamic };
enum class symbol_print_style { name, more, all };

[[nodiscard]] std::optional<symbol_vector> oxl_canonicalize_symtab(
    object_file& file, symbol_table_kind kind = symbol_table_kind::ordinary);
// The same, but any failure counts as "No symbols".
[[nodiscard]] std::optional<symbol_vector> oxl_read_minisymbols(object_file& file,
                                                                symbol_table_kind kind);
// The symbols to write.
[[nodiscard]] bool oxl_set_symtab(object_file& file, symbol_vector symbols);

bool oxl_is_local_label(const object_file& file, const symbol_record& symbol);

// The one-letter class that listings show.
char oxl_decode_symclass(const symbol_record& symbol);
bool oxl_is_undefined_symclass(char letter);
symbol_info_record oxl_symbol_info(const symbol_record& symbol);

// Appends the symbol's address and its seven flag columns.
void oxl_print_symbol_vandf(const object_file& file, std::string& out, const symbol_record& symbol);

}  // namespace marlkit
