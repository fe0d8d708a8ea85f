/*
 * Turns the model into IEEE-695 records and puts them into a section of the object file. As
 * debug_write walks the model, its calls fill separate buffers for the open unit's variables and
 * lines, while the base class gathers types. The start of the next unit, or finish(), makes
 * finish_unit() join these buffers in block order behind the units already done. The global types
 * are put in front of the units only at the end, and the remaining section parts follow. Calls
 * must nest as the model does: unit, function, parameters, blocks, end of function.
 */
#include "tools/debuginfo/ieee/writer.h"

#include <algorithm>
#include <utility>

#include "tools/debuginfo/complain.h"
#include "tools/debuginfo/ieee/section_blocks.h"
#include "tools/debuginfo/ieee/type_writer.h"

namespace marlkit::debuginfo {
namespace {

constexpr uint64_t function_attributes = 0x40;

// Each unit becomes four blocks: its types, its variables and functions, its line numbers and its
// parts of the sections.
class ieee_writer final : public ieee_type_writer {
 public:
  explicit ieee_writer(const ieee_module& output) : output_(output), section_blocks_(output) {}

  ieee_buffer finish();

  bool start_compilation_unit(std::string_view file) override;
  bool variable(std::string_view name, debug_variable_kind kind, uint64_t value) override;
  bool start_function(std::string_view name, debug_linkage linkage) override;
  bool function_parameter(std::string_view name, debug_parameter_kind kind,
                          uint64_t value) override;
  bool start_block(uint64_t address) override;
  bool end_block(uint64_t address) override;
  bool end_function() override;
  bool lineno(std::string_view file, uint64_t line, uint64_t address) override;

  // Source files show only in the line numbers, and constants not at all.
  bool start_source(std::string_view) override { return true; }
  bool int_constant(std::string_view, uint64_t) override { return true; }
  bool float_constant(std::string_view, double) override { return true; }

 private:
  // The name is only a view, so the text behind it has to stay in place while the variable waits
  // to be written.
  struct stored_variable {
    std::string_view name;
    written_type type;
    debug_variable_kind kind;
    uint64_t value;
  };

  struct pending_line {
    std::string_view file;
    uint64_t number;
    uint64_t address;
  };

  // Variables and line numbers arrive interleaved but belong to different blocks, so each kind has
  // its own buffer until finish_unit() writes one after the other.
  struct open_unit {
    std::string_view file;
    ieee_buffer variables;
    ieee_buffer lines;
    ieee_address_ranges ranges;
    std::optional<pending_line> line;  // of several lines at one address only the last counts
    std::string_view line_file;        // of the innermost open block of line numbers
    uint32_t line_name_index = 0;
  };

  // Holds what cannot be written at once: the parameters wait for the first block's address, and
  // the type waits until end_function() knows the argument types.
  struct open_function {
    std::string_view name;
    ieee_buffer type;
    std::vector<stored_variable> parameters;
  };

  void finish_unit();
  void write_variable(const stored_variable& variable);
  void write_reference(ieee::reference_scope scope, std::string_view name);
  void write_parameters();
  void write_pending_line();
  void switch_line_file(std::string_view file);
  void name_lines();

  const ieee_module& output_;
  ieee_section_blocks section_blocks_;
  // Kept apart from the global types, which must come first in the result but are fetched only in
  // finish().
  ieee_buffer finished_units_;
  std::optional<open_unit> unit_;
  open_function function_;
  // A stack of the open blocks' start addresses. When it is empty, the next start_block() opens
  // the function's outermost block.
  std::vector<uint64_t> block_starts_;
  // The largest end address of the blocks closed so far. It is not reset between units.
  uint64_t highest_address_ = 0;
};

ieee_buffer ieee_writer::finish() {
  // No further start_compilation_unit() will close the last unit, so it is closed here, before
  // anything is collected.
  finish_unit();
  ieee_buffer all = finish_global_types();
  all.append(finished_units_);
  section_blocks_.write_remainder(all);
  return all;
}

bool ieee_writer::start_compilation_unit(std::string_view file) {
  finish_unit();
  // With line_file equal to file, the first lines of the unit's own file need no inner block, and
  // finish_unit() finds none to close.
  unit_ = open_unit{.file = file, .line_file = file};
  new_name_index();  // each unit leaves one unused
  return true;
}

void ieee_writer::finish_unit() {
  if (!unit_)
    return;
  const std::string_view module_name = ieee_module_name(unit_->file);
  ieee_buffer& out = finished_units_;
  // The exchange leaves the base class's buffer empty, so the next unit does not repeat these
  // types. The same is done with the C++ records below.
  out.bb(ieee::local_types_block, module_name).append(std::exchange(unit_types_, {})).be();

  out.bb(ieee::module_block, module_name).append(unit_->variables);
  // The C++ records that were held back get a function block of their own inside the module block.
  // A unit without such records gets no such block.
  if (!unit_cxx_records_.empty()) {
    const uint64_t address = highest_address_ - 1;
    out.bb(ieee::local_function_block, ieee::cxx_procedure).number(0).number(0).number(address);
    out.append(std::exchange(unit_cxx_records_, {})).be().number(address);
  }
  out.be();

  // The last line is still held back, as no later address has pushed it out. It must be written
  // before the test for empty lines, or a unit with a single line would lose its block.
  write_pending_line();
  if (!unit_->lines.empty())
    out.append(unit_->lines).be();
  // If the last line came from another file, its inner block is still open, and this second end
  // closes the outer one.
  if (unit_->line_file != unit_->file)
    out.be();
  section_blocks_.write_unit(out, module_name, unit_->ranges);
}

// A local is found by name among those read so far, so its record cannot wait for the unit's end.
void ieee_writer::write_reference(ieee::reference_scope scope, std::string_view name) {
  ieee_cxx_record reference(new_name_index(), ieee::reference_category);
  reference.value(scope).text(name);
  // Global and static references gather in the base class's buffer until finish_unit() writes
  // them.
  reference.write_to(scope == ieee::local_reference ? unit_->variables : unit_cxx_records_);
}

// The name record comes first, and the attribute and address records then refer to it by the same
// index. Locals and registers carry their value as a number after the attribute. The remaining
// kinds have an address, which also goes into the unit's ranges: a variable of 4 bytes at 0x2000
// adds 0x2000 to 0x2004.
void ieee_writer::write_variable(const stored_variable& variable) {
  const uint32_t name_index = new_name_index();
  const uint32_t type_index = variable.type.index;
  ieee_buffer& out = unit_->variables.nn(name_index, variable.name);
  if (variable.kind == DEBUG_VAR_LOCAL) {
    out.atn(name_index, type_index, ieee::automatic_attribute).number(variable.value);
  } else if (variable.kind == DEBUG_VAR_REGISTER) {
    out.atn(name_index, type_index, ieee::register_attribute);
    out.number(output_.register_to_ieee(variable.value));
  } else {
    out.atn(name_index, type_index,
            is_static(variable.kind) ? ieee::static_attribute : ieee::global_attribute);
    out.asn(name_index, variable.value);
    unit_->ranges.add(variable.value, variable.value + variable.type.size);
  }

  if (!variable.type.is_reference)
    return;
  // The format's type does not show that a variable is a reference, so a further record says so.
  // Kinds other than global and file static, parameters among them, count as local.
  if (variable.kind == DEBUG_VAR_GLOBAL)
    write_reference(ieee::global_reference, variable.name);
  else if (variable.kind == DEBUG_VAR_FILE_STATIC)
    write_reference(ieee::static_reference, variable.name);
  else
    write_reference(ieee::local_reference, variable.name);
}

bool ieee_writer::variable(std::string_view name, debug_variable_kind kind, uint64_t value) {
  write_variable({name, pop_type(), kind, value});
  return true;
}

bool ieee_writer::start_function(std::string_view name, debug_linkage linkage) {
  const bool is_global = linkage == DEBUG_LINK_GLOBAL;
  const written_type return_type = pop_type();
  // Assigning a fresh value also drops the parameters of the function before, which would
  // otherwise be written again in this one.
  function_ = {.name = name};
  // The definition stays open in function_.type. Its index is already fixed, so the function's
  // block can refer to it before the arguments are known.
  const uint32_t type_index = begin_definition(function_.type, name);
  function_.type.procedure(function_attributes, return_type.index);
  if (return_type.is_reference)
    write_reference(is_global ? ieee::global_reference : ieee::static_reference, name);

  // The outermost block completes this record with the address.
  unit_->variables.bb(is_global ? ieee::global_function_block : ieee::local_function_block, name);
  unit_->variables.number(0).number(type_index);
  return true;
}

bool ieee_writer::function_parameter(std::string_view name, debug_parameter_kind kind,
                                     uint64_t value) {
  // Parameters are reduced to the register and local kinds, so write_variable() takes neither of
  // them for something with an address of its own.
  function_.parameters.push_back(
      {name, pop_type(), is_in_register(kind) ? DEBUG_VAR_REGISTER : DEBUG_VAR_LOCAL, value});
  return true;
}

// Parameters are variables of the function's block. Those that are references are listed once
// more, after the function's default arguments, of which the model knows none.
void ieee_writer::write_parameters() {
  std::vector<size_t> references;
  for (size_t at = 0; at < function_.parameters.size(); ++at) {
    write_variable(function_.parameters[at]);
    if (function_.parameters[at].type.is_reference)
      references.push_back(at + 1);
  }
  if (references.empty())
    return;
  ieee_cxx_record defaults(new_name_index(), ieee::defaults_category);
  defaults.text(function_.name).value(0);
  for (const size_t position : references)
    defaults.value(position);
  defaults.write_to(unit_->variables);
}

bool ieee_writer::start_block(uint64_t address) {
  // The outermost block has no record of its own: its address completes the one begun in
  // start_function(), and only then may the parameters follow. Inner blocks are written as local
  // functions with an empty name.
  if (block_starts_.empty()) {
    unit_->variables.number(address);
    write_parameters();
  } else {
    unit_->variables.bb(ieee::local_function_block, "").number(0).number(0).number(address);
  }
  block_starts_.push_back(address);
  return true;
}

bool ieee_writer::end_block(uint64_t address) {
  // The given address is the first one after the block, while the record takes the last one
  // inside. A block from 0x100 to 0x120 writes 0x11f, yet its range is added as 0x100 to 0x120.
  unit_->variables.be().number(address - 1);
  unit_->ranges.add(block_starts_.back(), address);
  block_starts_.pop_back();
  highest_address_ = std::max(highest_address_, address);
  return true;
}

// The arguments' type indexes, in order of declaration, complete the type that start_function()
// left open, and it joins the unit's types.
bool ieee_writer::end_function() {
  std::vector<uint32_t> indexes;
  for (const stored_variable& parameter : function_.parameters)
    indexes.push_back(parameter.type.index);
  unit_types_.append(function_.type.arguments(indexes.size(), indexes));
  return true;
}

bool ieee_writer::lineno(std::string_view file, uint64_t line, uint64_t address) {
  if (unit_->line && unit_->line->address != address)
    write_pending_line();
  unit_->line = {file, line, address};
  return true;
}

// The line and address records refer to a name index, so a block of lines needs a nameless entry
// to hang them on. Entering or leaving an inner block calls for a new one.
void ieee_writer::name_lines() {
  unit_->line_name_index = new_name_index();
  unit_->lines.nn(unit_->line_name_index, "");
}

// The lines of another file go into a block inside that of the unit's own file.
void ieee_writer::switch_line_file(std::string_view file) {
  // Inner blocks never nest in each other. Going from a.c to b.h opens one, going on to c.h closes
  // it and opens another, and returning to a.c only closes it.
  if (unit_->line_file != unit_->file)
    unit_->lines.be();
  if (file != unit_->file)
    unit_->lines.bb(ieee::source_file_block, file);
  unit_->line_file = file;
  name_lines();
}

void ieee_writer::write_pending_line() {
  if (!unit_->line)
    return;
  // The outer block is opened by the first line written, so a unit without lines leaves the buffer
  // empty and finish_unit() skips the block.
  if (unit_->lines.empty()) {
    unit_->lines.bb(ieee::source_file_block, unit_->file);
    name_lines();
  }
  const pending_line& line = *unit_->line;
  if (line.file != unit_->line_file)
    switch_line_file(line.file);
  constexpr uint64_t no_column = 0;
  unit_->lines.atn(unit_->line_name_index, ieee::builtin_unknown, ieee::line_attribute);
  unit_->lines.number(line.number).number(no_column).asn(unit_->line_name_index, line.address);
}

}  // namespace

std::optional<byte_vector> write_ieee_records(debug_context& context, const ieee_module& output) {
  ieee_writer writer(output);
  if (!debug_write(context, writer))
    return std::nullopt;
  const ieee_buffer records = writer.finish();
  // Names are checked once all records are built. One overlong name discards the whole result, so
  // the caller never gets part of it.
  if (const std::optional<size_t> length = records.overlong_name()) {
    complain("IEEE string length overflow: %u\n", *length);
    return std::nullopt;
  }
  return byte_vector(records.bytes().begin(), records.bytes().end());
}

bool write_ieee_debugging_info(object_file& output, debug_context& context) {
  const std::optional<byte_vector> records =
      write_ieee_records(context, describe_ieee_module(output));
  // An empty result is a success that leaves the file without a section, while a missing one is a
  // failure. has_value() tells the two apart.
  if (!records || records->empty())
    return records.has_value();

  // Has to run directly after the failing step, since it asks for the current error message. It
  // returns false so that callers can return its result.
  const auto failed_in = [&output](std::string_view step) {
    complain("%s: %s: %s\n", output.file_name, step, oxl_errmsg());
    return false;
  };
  section_record* section = oxl_make_section(output, ".debug", CONTENTS | DEBUGGING);
  if (!section)
    return failed_in("oxl_make_section");
  if (!oxl_set_section_size(output, *section, records->size()))
    return failed_in("oxl_set_section_size");
  return oxl_set_section_contents(output, *section, *records) ||
         failed_in("oxl_set_section_contents");
}

}  // namespace marlkit::debuginfo
