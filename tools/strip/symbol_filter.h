// Chooses the symbols of one input that go into its copy, and changes their names and scopes in
// place. Those that relocations use must have been marked with SYMBOL_KEEP.
#pragma once

#include "tools/strip/section_filter.h"
#include "tools/strip/settings.h"

namespace marlkit::strip {

// Whether the settings can make any difference to the symbols.
bool filters_symbols(const copy_settings& settings);

class symbol_filter {
 public:
  symbol_filter(const copy_settings& settings, const section_filter& sections, object_file& input,
                const object_file& output)
      : settings_(settings), sections_(sections), input_(input), output_(output) {}

  symbol_vector filter(symbol_span symbols);

  // Whether a symbol that was to be stripped had to stay, which has been reported.
  bool failed() const { return failed_; }

 private:
  bool is_named_in(const symbol_record& symbol, const string_set& table) const {
    return settings_.is_specified_symbol(symbol.name, table);
  }

  void rename(symbol_record& symbol) const;
  bool level_keeps(const symbol_record& symbol) const;
  bool keeps(const symbol_record& symbol);
  bool localizes(const symbol_record& symbol) const;
  void change_scope(symbol_record& symbol) const;

  const copy_settings& settings_;
  const section_filter& sections_;
  object_file& input_;
  const object_file& output_;
  bool failed_ = false;
};

}  // namespace marlkit::strip
