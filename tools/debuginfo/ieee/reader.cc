/*
 * Walks the records in a loop that picks a handler by the first byte. BB records push a block on
 * the state's stack and BE records pop it, and both tell the model about units, source files,
 * functions and lexical blocks. NN records fill the variable table, while TY and ATN records go to
 * parsers that share the same state. Every handler leaves errors in the input, whose end test then
 * stops the loop.
 */
#include "tools/debuginfo/ieee/reader.h"

#include <string>

#include "support/reversed.h"
#include "tools/debuginfo/ieee/reader_state.h"

namespace marlkit::debuginfo {
namespace {

// A block beyond this depth fails the input, which bounds the nesting that a damaged file can
// cause.
constexpr size_t max_open_blocks = 16;
constexpr unsigned date_fields = 6;

// Tells the records apart, and reads names and the beginnings and ends of blocks.
class record_reader {
 public:
  explicit record_reader(ieee_reader_state& state)
      : state_(state), input_(state.input), context_(state.context) {}

  bool read_all();

 private:
  void read_record();
  void read_name();
  void begin_block();
  void begin_function(ieee_reader_block& block, size_t position);
  void start_unit(std::string_view name);
  void start_first_unit(std::string_view name);
  void end_block();
  void resume_outer_source();

  ieee_reader_state& state_;
  ieee_input& input_;
  debug_context& context_;
  // Set by the first unit and never cleared. Source file and assembler blocks name a unit only
  // while it is false.
  bool has_unit_ = false;
};

// A failure also ends the loop, since at_end() is then true. The complaint about open blocks stays
// silent in that case.
bool record_reader::read_all() {
  while (!input_.at_end())
    read_record();
  if (!state_.blocks.empty())
    input_.fail(std::nullopt, "blocks left on stack at end");
  return input_.ok();
}

// The byte after an ATN code is read inside the condition, so for other codes nothing past the
// first byte is consumed here.
void record_reader::read_record() {
  const size_t start = input_.position();
  const uint8_t code = input_.read_byte();
  if (code <= ieee::last_long_number)
    input_.fail(start, "unexpected number");
  else if (code == ieee::nn_record)
    read_name();
  else if (code == ieee::ty_record)
    parse_ieee_ty(state_);
  else if (code == ieee::bb_record)
    begin_block();
  else if (code == ieee::be_record)
    end_block();
  else if (code == ieee::atn_record && input_.read_byte() == ieee::variable_n)
    parse_ieee_atn(state_);
  else
    input_.fail(start, "unexpected record type");
}

void record_reader::read_name() {
  const size_t start = input_.position();
  const uint64_t index = input_.read_number();
  const std::string_view name = input_.read_id();
  if (index < ieee::first_name_index)
    input_.fail(start, "illegal variable index");
  else
    state_.variables.define(index, name);
}

void record_reader::start_unit(std::string_view name) {
  context_.set_filename(name);
  has_unit_ = true;
}

void record_reader::start_first_unit(std::string_view name) {
  if (!has_unit_ && input_.ok())
    start_unit(name);
}

// Each kind of block has its own fields after the name, and all must be consumed even if unused,
// or the next record would be read from the wrong place.
void record_reader::begin_block() {
  const size_t start = input_.position();
  ieee_reader_block block{.kind = input_.read_byte()};
  input_.read_number();  // the block's size
  block.name = input_.read_id();
  if (!input_.ok())
    return;

  switch (block.kind) {
    case ieee::local_types_block:
      start_unit(block.name);
      state_.start_local_types();
      break;
    case ieee::global_types_block: start_unit("*global*"); break;
    case ieee::module_block: break;
    case ieee::global_function_block:
    case ieee::local_function_block: begin_function(block, start); break;
    case ieee::source_file_block:
      input_.skip_optional_numbers(date_fields);
      start_first_unit(block.name);
      // The source is started only if the whole record was read well.
      input_.check(input_.ok() && context_.start_source(block.name));
      break;
    case ieee::assembler_module_block:
      input_.read_id();           // the source file
      input_.read_number();       // the kind of tool
      input_.read_optional_id();  // its version
      input_.skip_optional_numbers(date_fields);
      start_first_unit(block.name);
      break;
    case ieee::section_block:
      input_.read_number();  // the kind of section
      input_.read_number();  // its index
      input_.read_expression();
      input_.read_optional_number();
      break;
    default: input_.fail(start, "unknown BB type");
  }
  if (state_.blocks.size() == max_open_blocks)
    input_.fail(std::nullopt, "stack overflow");
  // The stack gets a copy, so begin_function() must have set function_type before this.
  state_.blocks.push_back(block);
}

void record_reader::begin_function(ieee_reader_block& block, size_t position) {
  input_.read_number();  // the stack space
  const uint64_t type_index = input_.read_number();
  const uint64_t address = input_.read_expression();
  // A block that holds C++ records is no function of the program. Its fields have been consumed,
  // but the model hears nothing of it.
  if (!input_.ok() || block.holds_cxx_records())
    return;
  if (block.is_lexical()) {
    input_.check(context_.start_block(address));
    return;
  }

  debug_type type = state_.type_at(type_index, position);
  // Only defined types are remembered by index, so function_type stays empty for a builtin one.
  if (type_index >= ieee::first_defined_type)
    block.function_type = type_index;
  // The record may name the function's whole type, while the model is given the return type.
  if (debug_get_type_kind(type) == DEBUG_KIND_FUNCTION)
    type = debug_get_return_type(type);
  const debug_linkage linkage =
      block.kind == ieee::global_function_block ? DEBUG_LINK_GLOBAL : DEBUG_LINK_LOCAL;
  input_.check(context_.record_function(block.name, type, linkage, address));
}

void record_reader::end_block() {
  if (state_.blocks.empty()) {
    input_.fail(input_.position(), "stack underflow");
    return;
  }
  const ieee_reader_block block = state_.blocks.back();
  // The block is copied and popped first, so resume_outer_source() sees only the blocks around it.
  state_.blocks.pop_back();

  if (block.kind == ieee::global_types_block) {
    state_.end_global_types();
  } else if (block.kind == ieee::source_file_block) {
    resume_outer_source();
  } else if (block.kind == ieee::section_block) {
    input_.read_expression();  // its size
  } else if (block.is_function() || block.is_lexical()) {
    // The record has the block's last address.
    const uint64_t end = input_.read_expression() + 1;
    // A last address of 0x10ff is passed on as the end 0x1100. Blocks with C++ records are left
    // out here as in begin_function(), so starts and ends stay paired.
    if (input_.ok() && !block.holds_cxx_records())
      input_.check(block.is_lexical() ? context_.end_block(end) : context_.end_function(end));
  }
}

// Searches from the innermost block outwards. After an included file ends, the source goes back to
// the one that included it, and with no file left open it stays unchanged.
void record_reader::resume_outer_source() {
  for (const ieee_reader_block& outer : reversed(state_.blocks)) {
    if (outer.kind == ieee::source_file_block) {
      input_.check(context_.start_source(outer.name));
      return;
    }
  }
}

}  // namespace

// False means that the input failed, be it on a bad record, a refusal by the model or blocks still
// open at the end.
bool parse_ieee(debug_context& context, const ieee_module& source, byte_span records) {
  // The model's names are views into this copy.
  const byte_span kept = as_bytes(context.keep(std::string(as_text(records))));
  ieee_reader_state state(context, source, kept);
  return record_reader(state).read_all();
}

}  // namespace marlkit::debuginfo
