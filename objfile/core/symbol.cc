#include "objfile/core/symbol.h"

#include <utility>

#include "objfile/core/object_file.h"
#include "support/ascii.h"

namespace marlkit {
namespace {

// Sections whose names begin so have their class whatever their flags say.
constexpr std::pair<std::string_view, char> section_name_classes[] = {
    {".bss", 'b'},     {"code", 't'},   {".data", 'd'},   {"*DEBUG*", 'N'},  {".debug", 'N'},
    {".drectve", 'i'}, {".edata", 'e'}, {".fini", 't'},   {".idata", 'i'},   {".init", 't'},
    {".pdata", 'p'},   {".rdata", 'r'}, {".rodata", 'r'}, {".sbss", 's'},    {".scommon", 'c'},
    {".sdata", 'g'},   {".text", 't'},  {"vars", 'd'},    {"zerovars", 'b'},
};

char section_class(const section_record& section) {
  if (section.is_absolute())
    return 'a';
  for (const auto& [prefix, letter] : section_name_classes) {
    if (section.name.starts_with(prefix))
      return letter;
  }
  if (section.has(CODE))
    return 't';
  if (section.has_all(DATA | READONLY))
    return 'r';
  if (section.has(DATA))
    return section.has(SMALL_DATA) ? 'g' : 'd';
  if (!section.has(CONTENTS))
    return section.has(SMALL_DATA) ? 's' : 'b';
  if (section.has(DEBUGGING))
    return 'N';
  return section.has(READONLY) ? 'n' : '?';
}

struct flag_letter {
  symbol_flags flags;
  char letter;
};

// The letter of the first choice whose flags are all set.
char flag_column(const symbol_record& symbol, std::initializer_list<flag_letter> choices) {
  for (const flag_letter& choice : choices) {
    if ((symbol.flags & choice.flags) == choice.flags)
      return choice.letter;
  }
  return ' ';
}

}  // namespace

std::optional<symbol_vector> oxl_canonicalize_symtab(object_file& file, symbol_table_kind kind) {
  return kind == symbol_table_kind::dynamic ? file.target->canonicalize_dynamic_symtab(file)
                                            : file.target->canonicalize_symtab(file);
}

std::optional<symbol_vector> oxl_read_minisymbols(object_file& file, symbol_table_kind kind) {
  std::optional<symbol_vector> symbols = oxl_canonicalize_symtab(file, kind);
  if (!symbols)
    oxl_set_error(library_error::no_symbols);
  return symbols;
}

bool oxl_set_symtab(object_file& file, symbol_vector symbols) {
  if (file.format != object_format::object || file.is_readable())
    return oxl_fail(library_error::invalid_operation);
  file.out_symbols = std::move(symbols);
  file.symbol_count = static_cast<uint32_t>(file.out_symbols.size());
  return true;
}

bool oxl_is_local_label(const object_file& file, const symbol_record& symbol) {
  return !symbol.has(SYMBOL_GLOBAL | SYMBOL_WEAK | SYMBOL_SECTION | SYMBOL_FILE) &&
         file.target->is_local_label_name(symbol.name);
}

char oxl_decode_symclass(const symbol_record& symbol) {
  const section_record* section = symbol.section;
  if (section && section->is_common())
    return 'C';
  if (section && section->is_undefined()) {
    if (symbol.has(SYMBOL_WEAK))
      return symbol.has(SYMBOL_OBJECT) ? 'v' : 'w';
    return 'U';
  }
  if (section && section->is_indirect())
    return 'I';
  if (symbol.has(SYMBOL_IFUNC))
    return 'i';
  if (symbol.has(SYMBOL_WEAK))
    return symbol.has(SYMBOL_OBJECT) ? 'V' : 'W';
  if (symbol.has(SYMBOL_UNIQUE))
    return 'u';
  if (!section || !symbol.has(SYMBOL_LOCAL | SYMBOL_GLOBAL))
    return '?';
  const char letter = section_class(*section);
  return symbol.has(SYMBOL_GLOBAL) ? to_upper(letter) : letter;
}

bool oxl_is_undefined_symclass(char letter) {
  return contains("Uwv", letter);
}

symbol_info_record oxl_symbol_info(const symbol_record& symbol) {
  const char type = oxl_decode_symclass(symbol);
  return {.value = oxl_is_undefined_symclass(type) ? 0 : symbol.address(),
          .type = type,
          .name = symbol.name};
}

void oxl_print_symbol_vandf(const object_file& file, std::string& out,
                            const symbol_record& symbol) {
  oxl_append_vma(file, out, symbol.address());
  out += ' ';
  out += flag_column(symbol, {{SYMBOL_LOCAL | SYMBOL_GLOBAL, '!'},
                              {SYMBOL_LOCAL, 'l'},
                              {SYMBOL_GLOBAL, 'g'},
                              {SYMBOL_UNIQUE, 'u'}});
  out += flag_column(symbol, {{SYMBOL_WEAK, 'w'}});
  out += flag_column(symbol, {{SYMBOL_CONSTRUCTOR, 'C'}});
  out += flag_column(symbol, {{SYMBOL_WARNING, 'W'}});
  out += flag_column(symbol, {{SYMBOL_INDIRECT, 'I'}, {SYMBOL_IFUNC, 'i'}});
  out += flag_column(symbol, {{SYMBOL_DEBUGGING, 'd'}, {SYMBOL_DYNAMIC, 'D'}});
  out += flag_column(symbol, {{SYMBOL_FUNCTION, 'F'}, {SYMBOL_FILE, 'f'}, {SYMBOL_OBJECT, 'O'}});
}

}  // namespace marlkit
