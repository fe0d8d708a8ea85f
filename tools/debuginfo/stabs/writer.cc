/*
 * Turns a debug model into STABS entries: debug_write walks the model and calls the overrides
 * here, which add entries that finish lays out as two section images. Tags, variables, parameters,
 * functions and typed constants pop the text of their type from the base class, so that type has
 * to be written before them. Addresses that are not known yet are filled in later, when
 * start_block runs. Positions of lines and brackets are offsets from the start of the current
 * function, which its outermost block sets.
 */
#include "tools/debuginfo/stabs/writer.h"

#include <algorithm>
#include <utility>

#include "support/ascii.h"
#include "support/format.h"
#include "tools/debuginfo/stabs/type_writer.h"

namespace marlkit::debuginfo {
namespace {

struct storage_code {
  stab_type entry_type;
  std::string_view letter;
};

// In the order of the kinds, which count from 1.
constexpr storage_code variable_codes[] = {
    {N_GSYM, "G"}, {N_STSYM, "S"}, {N_STSYM, "V"}, {N_LSYM, ""}, {N_RSYM, "r"}};
constexpr storage_code parameter_codes[] = {
    {N_PSYM, "p"}, {N_RSYM, "P"}, {N_PSYM, "v"}, {N_RSYM, "a"}};

class stab_writer final : public stab_type_writer {
 public:
  explicit stab_writer(std::string_view output_name) : stab_type_writer(output_name) {
    // Waits together with the first function's entry, so the unit gets the address of the first
    // block in the whole output.
    awaiting_address_.push_back(entries_.add(N_SO, output_name));
  }

  stab_images finish(byte_order order);

  bool start_compilation_unit(std::string_view file) override { return start_source(file); }
  bool start_source(std::string_view file) override;
  bool tag(std::string_view name) override;
  bool int_constant(std::string_view name, uint64_t value) override;
  bool float_constant(std::string_view name, double value) override;
  bool typed_constant(std::string_view name, uint64_t value) override;
  bool variable(std::string_view name, debug_variable_kind kind, uint64_t value) override;
  bool start_function(std::string_view name, debug_linkage linkage) override;
  bool function_parameter(std::string_view name, debug_parameter_kind kind,
                          uint64_t value) override;
  bool start_block(uint64_t address) override;
  bool end_block(uint64_t address) override;
  bool end_function() override { return true; }
  bool lineno(std::string_view file, uint64_t line, uint64_t address) override;

 private:
  bool add_entry(stab_type type, std::string_view text, uint64_t value = 0);
  void write_pending_bracket();

  std::vector<size_t> awaiting_address_;  // entries whose value is the start of the next block
  // Raised by line entries and block ends across all units, for the closing N_SO.
  uint64_t highest_address_ = 0;
  // Line entries subtract this, so lineno has to come after the function's outermost block has
  // opened.
  uint64_t function_start_ = 0;
  unsigned block_depth_ = 0;
  std::optional<uint64_t> pending_bracket_;  // an opening bracket follows its block's variables
  // A view, not a copy: the text of a file name must stay alive until another name replaces it.
  std::string_view line_file_;
};

// Has to come last, since the highest address is complete only when all blocks and lines have been
// written.
stab_images stab_writer::finish(byte_order order) {
  entries_.add(N_SO, std::nullopt, highest_address_);
  return entries_.finish(order);
}

bool stab_writer::add_entry(stab_type type, std::string_view text, uint64_t value) {
  entries_.add(type, text, value);
  return true;
}

bool stab_writer::start_source(std::string_view file) {
  // Remembered so that a following lineno in the same file does not add a second N_SOL.
  line_file_ = file;
  return add_entry(N_SOL, file);
}

bool stab_writer::tag(std::string_view name) {
  return add_entry(N_LSYM, format("%s:T%s", name, pop_type().text));
}

bool stab_writer::int_constant(std::string_view name, uint64_t value) {
  // Printed as signed: a value with all 64 bits set gives "name:c=i-1".
  return add_entry(N_LSYM, format("%s:c=i%ld", name, static_cast<int64_t>(value)));
}

bool stab_writer::float_constant(std::string_view name, double value) {
  return add_entry(N_LSYM, format("%s:c=r%g", name, value));
}

bool stab_writer::typed_constant(std::string_view name, uint64_t value) {
  return add_entry(N_LSYM,
                   format("%s:c=e%s,%ld", name, pop_type().text, static_cast<int64_t>(value)));
}

bool stab_writer::variable(std::string_view name, debug_variable_kind kind, uint64_t value) {
  // The first kind has row 0, so the third one takes row 2, N_STSYM with "V". A new kind needs its
  // row at the matching place.
  const storage_code& code = variable_codes[kind - DEBUG_VAR_GLOBAL];
  type_string type = pop_type();
  // Where no letter comes first, a descriptor would be taken for one.
  if (code.letter.empty() && !is_digit(type.text.front()))
    give_number(type);
  return add_entry(code.entry_type, format("%s:%s%s", name, code.letter, type.text), value);
}

bool stab_writer::start_function(std::string_view name, debug_linkage linkage) {
  const char letter = linkage == DEBUG_LINK_GLOBAL ? 'F' : 'f';
  awaiting_address_.push_back(
      entries_.add(N_FUN, format("%s:%c%s", name, letter, pop_type().text)));
  return true;
}

bool stab_writer::function_parameter(std::string_view name, debug_parameter_kind kind,
                                     uint64_t value) {
  const storage_code& code = parameter_codes[kind - DEBUG_PARAM_STACK];
  return add_entry(code.entry_type, format("%s:%s%s", name, code.letter, pop_type().text), value);
}

// Empties the field while writing, so that no bracket appears twice. The field is optional because
// 0 is a real offset, that of a block that opens where its function does.
void stab_writer::write_pending_bracket() {
  if (const std::optional<uint64_t> offset = std::exchange(pending_bracket_, std::nullopt))
    entries_.add(N_LBRAC, std::nullopt, *offset);
}

// A function's own block has no brackets.
bool stab_writer::start_block(uint64_t address) {
  for (const size_t place : awaiting_address_)
    entries_.set_value(place, address);
  // Nested blocks then find the list empty and leave the function's address alone.
  awaiting_address_.clear();
  if (++block_depth_ == 1) {
    function_start_ = address;
  } else {
    // The enclosing block must open before this one. With a function at 0x100 and blocks at 0x110
    // and 0x118, the second block writes N_LBRAC with 0x10 and leaves 0x18 pending.
    write_pending_bracket();
    pending_bracket_ = address - function_start_;
  }
  return true;
}

bool stab_writer::end_block(uint64_t address) {
  highest_address_ = std::max(highest_address_, address);
  // A block without inner blocks still has its opening bracket pending here, and that must precede
  // the closing one.
  write_pending_bracket();
  if (--block_depth_ != 0)
    entries_.add(N_RBRAC, std::nullopt, address - function_start_);
  return true;
}

bool stab_writer::lineno(std::string_view file, uint64_t line, uint64_t address) {
  highest_address_ = std::max(highest_address_, address);
  if (std::exchange(line_file_, file) != file)
    entries_.add(N_SOL, file, address);
  entries_.add(N_SLINE, std::nullopt, address - function_start_, line);
  return true;
}

}  // namespace

std::optional<stab_images> write_stabs_in_sections_debugging_info(debug_context& context,
                                                                  std::string_view output_name,
                                                                  byte_order order) {
  stab_writer writer(output_name);
  // When the walk fails, the entries made so far are dropped with the writer.
  if (!debug_write(context, writer))
    return std::nullopt;
  return writer.finish(order);
}

}  // namespace marlkit::debuginfo
