// Turns COFF type words into types. The members of a struct, union or enum are the symbols that
// follow its tag, so the reader shares the walk's place in the symbol table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "tools/debuginfo/coff/reader.h"
#include "tools/debuginfo/coff/storage_class.h"

namespace marlkit::debuginfo {

inline storage_class class_of(const coff_debug_symbol& symbol) {
  return static_cast<storage_class>(symbol.entry.storage_class);
}

class coff_symbol_stream {
 public:
  explicit coff_symbol_stream(std::span<const coff_debug_symbol> symbols) : rest_(symbols) {}

  bool at_end() const { return rest_.empty(); }
  // Of the next symbol.
  int64_t position() const { return position_; }

  const coff_debug_symbol& take() {
    const coff_debug_symbol& symbol = rest_.front();
    rest_ = rest_.subspan(1);
    position_ += 1 + symbol.entry.aux_count;
    return symbol;
  }

 private:
  std::span<const coff_debug_symbol> rest_;
  int64_t position_ = 0;
};

class coff_type_reader {
 public:
  coff_type_reader(debug_context& context, coff_symbol_stream& symbols,
                   const coff_type_layout& layout)
      : context_(context), symbols_(symbols), layout_(layout) {}

  bool is_function(unsigned word) const { return derivation_of(word) == derivation::function; }

  // Both give null on failure.
  debug_type type_of(const coff_debug_symbol& symbol, int64_t position);
  debug_type return_type(unsigned function_word, const coff_debug_symbol& begin, int64_t position);

  // Holds the type that the tag at this position defines.
  debug_type_slot& slot(int64_t position);

 private:
  enum class derivation { unknown, pointer, function, array };

  struct type_source {
    int64_t position;
    std::optional<coff_auxent> aux;
    bool aux_describes_base;  // rather than an array or a function around it
  };

  derivation derivation_of(unsigned word) const;
  unsigned without_derivation(unsigned word) const;
  debug_type parse_type(unsigned word, type_source source);
  debug_type parse_array(unsigned element_word, type_source source);
  debug_type parse_base_type(unsigned base, const type_source& source);
  debug_type basic_type(unsigned base);
  debug_type parse_struct(aggregate_form form, const coff_auxent& aux);
  debug_type parse_enum(const coff_auxent& aux);
  const coff_debug_symbol* next_member(const coff_auxent& aux);

  debug_context& context_;
  coff_symbol_stream& symbols_;
  coff_type_layout layout_;
  std::unordered_map<int64_t, debug_type_slot*> slots_;
  std::array<debug_type, 17> basic_types_{};
  int depth_ = 0;
};

}  // namespace marlkit::debuginfo
