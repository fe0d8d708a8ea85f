/*
 * Walks a COFF symbol table once, in order, and replays it as calls on a debug_context. Symbols of
 * an object file are first described as plain records; the walk then picks an action from the
 * storage class of each. A function arrives in pieces: its symbol is held until the ".bf" that
 * opens it, and the ".ef" closes it. Type words go to the type reader, which takes the members of
 * a struct, union or enum from the same stream, so the walk resumes after them. The first failure
 * ends the walk.
 */
#include "tools/debuginfo/coff/reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tools/common/report.h"
#include "tools/debuginfo/coff/type_reader.h"

namespace marlkit::debuginfo {
namespace {

// types_ refers to this object's own symbols_, so both advance one stream; a copied reader would
// still take members from the stream of the reader it was copied from.
class coff_reader {
 public:
  coff_reader(debug_context& context, std::span<const coff_debug_symbol> symbols,
              const coff_type_layout& layout)
      : context_(context), symbols_(symbols), types_(context, symbols_, layout) {}

  bool read_all();

 private:
  bool read_symbol(const coff_debug_symbol& symbol);
  bool read_function_or_variable(const coff_debug_symbol& symbol);
  bool begin_function(const coff_debug_symbol& begin);
  bool record_lines(std::span<const coff_line> lines, const coff_debug_symbol& begin);
  bool end_function(const coff_debug_symbol& end);
  bool read_typed_symbol(const coff_debug_symbol& symbol);

  debug_context& context_;
  coff_symbol_stream symbols_;
  coff_type_reader types_;
  int64_t position_ = 0;  // of the symbol being read
  int64_t next_file_ = -1;
  const coff_debug_symbol* pending_function_ = nullptr;  // until its ".bf"
  uint64_t function_end_ = 0;                            // until its ".ef"
  bool within_function_ = false;
};

bool coff_reader::read_all() {
  while (!symbols_.at_end()) {
    // Read before take(), which moves on by one plus the number of auxiliary entries: after a
    // symbol at 10 with one such entry comes position 12. Tag and end indexes count the same way,
    // so the symbols must be given in table order from the first one.
    position_ = symbols_.position();
    const coff_debug_symbol& symbol = symbols_.take();
    // The last file symbol points at the global symbols.
    if (position_ == next_file_ && class_of(symbol) != storage_class::file)
      context_.set_filename("*globals*");
    if (!read_symbol(symbol))
      return false;
  }
  return true;
}

bool coff_reader::read_symbol(const coff_debug_symbol& symbol) {
  switch (class_of(symbol)) {
    case storage_class::file:
      // The value is the position of the next file symbol, which read_all() compares with each
      // position it reaches.
      next_file_ = static_cast<int64_t>(symbol.entry.value);
      context_.set_filename(symbol.name);
      return true;
    case storage_class::is_static:
      // One without a type stands for a section.
      return symbol.entry.type == 0 || read_function_or_variable(symbol);
    case storage_class::external:
    case storage_class::weak_external: return read_function_or_variable(symbol);
    case storage_class::function:
      if (symbol.name == ".bf")
        return begin_function(symbol);
      // Other names in this class are passed over without failing, as they are for blocks below.
      return symbol.name != ".ef" || end_function(symbol);
    case storage_class::block:
      if (symbol.name == ".bb")
        return context_.start_block(symbol.address);
      return symbol.name != ".eb" || context_.end_block(symbol.address);
    case storage_class::external_definition:
    case storage_class::undefined_label:
    case storage_class::undefined_static:
    case storage_class::line:
    case storage_class::alias:
    case storage_class::hidden:
    case storage_class::end_of_function: return true;
    // Classes without a case, unknown ones included, still get their type parsed, so a bad type
    // code there ends the read.
    default: return read_typed_symbol(symbol);
  }
}

bool coff_reader::read_function_or_variable(const coff_debug_symbol& symbol) {
  if (!types_.is_function(symbol.entry.type))
    return read_typed_symbol(symbol);
  // Nothing is recorded yet, because the ".bf" supplies the start address and line. If another
  // function symbol comes first, it takes this one's place. The pointer leads into the caller's
  // span.
  pending_function_ = &symbol;
  // An address of 0x1000 and a size of 0x40 give 0x1040. Without an auxiliary entry the 0 loses to
  // the address of the ".ef" in end_function().
  function_end_ = symbol.aux ? symbol.address + symbol.aux->function_size : 0;
  return true;
}

bool coff_reader::begin_function(const coff_debug_symbol& begin) {
  // Each ".bf" uses up the function symbol, so a second one in a row fails.
  const coff_debug_symbol* function = std::exchange(pending_function_, nullptr);
  if (!function) {
    non_fatal("%ld: .bf without preceding function", position_);
    return false;
  }
  within_function_ = true;
  const debug_linkage linkage =
      class_of(*function) == storage_class::is_static ? DEBUG_LINK_LOCAL : DEBUG_LINK_GLOBAL;
  debug_type return_type = types_.return_type(function->entry.type, begin, position_);
  return context_.record_function(function->name, return_type, linkage, begin.address) &&
         record_lines(function->lines, begin);
}

// Line numbers count from the line of the ".bf", which is 1.
bool coff_reader::record_lines(std::span<const coff_line> lines, const coff_debug_symbol& begin) {
  const int64_t line_base = begin.aux ? begin.aux->line - 1 : 0;
  // Entry 0 only links the list to its function symbol. A later number of 0 starts another
  // function's entries, so it ends this one's.
  for (size_t at = 1; at < lines.size() && lines[at].number != 0; ++at) {
    if (!context_.record_line(lines[at].number + line_base,
                              lines[at].offset + begin.section_address))
      return false;
  }
  return true;
}

bool coff_reader::end_function(const coff_debug_symbol& end) {
  if (!std::exchange(within_function_, false)) {
    non_fatal("%ld: unexpected .ef\n", position_);
    return false;
  }
  // The later of the two ends wins: 0x1040 from the size beats a ".ef" at 0x103c. Resetting to 0
  // keeps this size from reaching the next function.
  return context_.end_function(std::max(std::exchange(function_end_, 0), end.address));
}

bool coff_reader::read_typed_symbol(const coff_debug_symbol& symbol) {
  // For a tag this also takes its members off the stream, while position_ still names the tag
  // itself.
  debug_type type = types_.type_of(symbol, position_);
  if (!type)
    return false;
  switch (class_of(symbol)) {
    case storage_class::automatic:
      return context_.record_variable(symbol.name, type, DEBUG_VAR_LOCAL, symbol.address);
    case storage_class::external:
    case storage_class::weak_external:
      return context_.record_variable(symbol.name, type, DEBUG_VAR_GLOBAL, symbol.address);
    case storage_class::is_static:
      return context_.record_variable(
          symbol.name, type, within_function_ ? DEBUG_VAR_LOCAL_STATIC : DEBUG_VAR_FILE_STATIC,
          symbol.address);
    case storage_class::in_register:
      // A register number is the raw value; the address would have the section's address added.
      return context_.record_variable(symbol.name, type, DEBUG_VAR_REGISTER, symbol.entry.value);
    case storage_class::argument:
      return context_.record_parameter(symbol.name, type, DEBUG_PARAM_STACK, symbol.address);
    case storage_class::register_parameter:
      return context_.record_parameter(symbol.name, type, DEBUG_PARAM_REGISTER, symbol.entry.value);
    case storage_class::type_definition: return context_.name_type(symbol.name, type) != nullptr;
    case storage_class::struct_tag:
    case storage_class::union_tag:
    case storage_class::enum_tag:
      type = context_.tag_type(symbol.name, type);
      // Parsing may have left the bare type in this slot. Later symbols that refer to the tag by
      // its index must get the tagged type instead.
      types_.slot(position_).type = type;
      return type != nullptr;
    default: return true;
  }
}

std::optional<coff_debug_symbol> describe(const symbol_record& symbol) {
  const std::optional<coff_syment> entry = oxl_coff_get_syment(symbol);
  if (!entry) {
    non_fatal("oxl_coff_get_syment failed: %s", oxl_errmsg());
    return std::nullopt;
  }
  const auto aux = entry->aux_count != 0 ? oxl_coff_get_auxent(symbol, 0) : std::nullopt;
  if (entry->aux_count != 0 && !aux) {
    non_fatal("oxl_coff_get_auxent failed: %s", oxl_errmsg());
    return std::nullopt;
  }
  // Subtracting the value leaves the section's address: 0x1010 with a value of 0x10 gives 0x1000,
  // to which line offsets are added.
  return coff_debug_symbol{.name = symbol.name,
                           .address = symbol.address(),
                           .section_address = symbol.address() - symbol.value,
                           .entry = *entry,
                           .aux = aux,
                           .lines = coff_symbol_from(symbol)->lines};
}

}  // namespace

bool parse_coff(debug_context& context, std::span<const coff_debug_symbol> symbols,
                const coff_type_layout& layout) {
  return coff_reader(context, symbols, layout).read_all();
}

// Every symbol is described before the first is read, so a failure in describe() leaves the model
// untouched. The vector has to outlive the walk, which keeps references into it.
bool parse_coff(debug_context& context, const object_file& file, symbol_span symbols) {
  std::vector<coff_debug_symbol> described;
  for (const symbol_record* symbol : symbols) {
    const std::optional<coff_debug_symbol> description = describe(*symbol);
    if (!description)
      return false;
    described.push_back(*description);
  }
  const coff_file_data* data = coff_data(file);
  return parse_coff(context, described, data ? data->type_layout : coff_type_layout{});
}

}  // namespace marlkit::debuginfo
