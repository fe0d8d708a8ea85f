// The half of the write walk that goes through units, names and blocks and weaves the line
// numbers in between them.
#include <algorithm>
#include <span>

#include "tools/debuginfo/type_walk.h"
#include "tools/debuginfo/writer_ops.h"

namespace marlkit::debuginfo {
namespace {

// Bounds the recursion of write_block(); the outermost block has depth 0.
constexpr unsigned max_block_depth = 2048;

// Walks units in order and keeps two things between calls: the lines still to be written and, in
// types_, what has been defined in this pass.
class write_walk {
 public:
  write_walk(debug_write_counters& counters, debug_writer_ops& writer)
      : writer_(writer), types_(counters, writer) {}

  bool write_unit(const debug_comp_unit& unit);

 private:
  bool write_lines_below(uint64_t address);
  bool write_names(const debug_namespace_list& names);
  bool write_name(const debug_object_entry& entry);
  bool write_function(const debug_object_entry& entry);
  bool write_block(const debug_block_record& block, unsigned depth);

  debug_writer_ops& writer_;
  type_walk types_;
  // A view into the current unit's lines that shrinks from the front, so the unit must stay
  // unchanged while it is written.
  std::span<const debug_line> unwritten_lines_;
};

bool write_walk::write_unit(const debug_comp_unit& unit) {
  unwritten_lines_ = unit.lines;
  for (const debug_source_file* file : unit.files) {
    // The first file opens the compilation unit; later ones only switch the source.
    const bool started = file == unit.files.front() ? writer_.start_compilation_unit(file->name)
                                                    : writer_.start_source(file->name);
    if (!started || !write_names(file->globals))
      return false;
  }
  // Lines past the last block are still waiting and go out here.
  return write_lines_below(unknown_address);
}

// Lines keep the order in which they were recorded: a high address holds back all that follow it.
bool write_walk::write_lines_below(uint64_t address) {
  // With lines at 16, 64 and 32 and a limit of 48, only the first is written: 64 stops the loop
  // and 32 waits behind it. A line exactly at the limit waits too.
  while (!unwritten_lines_.empty() && unwritten_lines_.front().address < address) {
    const debug_line& line = unwritten_lines_.front();
    if (!writer_.lineno(line.file->name, line.number, line.address))
      return false;
    unwritten_lines_ = unwritten_lines_.subspan(1);
  }
  return true;
}

bool write_walk::write_names(const debug_namespace_list& names) {
  return std::ranges::all_of(names,
                             [this](const debug_object_entry& entry) { return write_name(entry); });
}

bool write_walk::write_name(const debug_object_entry& entry) {
  switch (entry.kind) {
    case DEBUG_OBJECT_TYPE:
      // The writer gets the type before the name that takes it. Later uses of this name in the
      // pass are references.
      return types_.write_definition(entry.type) && writer_.typdef(entry.name);
    case DEBUG_OBJECT_TAG: return types_.write_definition(entry.type) && writer_.tag(entry.name);
    case DEBUG_OBJECT_VARIABLE:
      return types_.write_use(entry.type) &&
             writer_.variable(entry.name, entry.variable_kind, entry.value);
    case DEBUG_OBJECT_FUNCTION: return write_function(entry);
    case DEBUG_OBJECT_INT_CONSTANT: return writer_.int_constant(entry.name, entry.value);
    case DEBUG_OBJECT_FLOAT_CONSTANT: return writer_.float_constant(entry.name, entry.float_value);
    case DEBUG_OBJECT_TYPED_CONSTANT:
      return types_.write_use(entry.type) && writer_.typed_constant(entry.name, entry.value);
  }
  return false;
}

bool write_walk::write_function(const debug_object_entry& entry) {
  const debug_function_record& function = *entry.function;
  // Earlier lines must go out before the function opens, and the return type is an operand of
  // start_function().
  if (!write_lines_below(function.body.start) || !types_.write_use(function.return_type) ||
      !writer_.start_function(entry.name, entry.linkage))
    return false;
  for (const debug_parameter& parameter : function.parameters) {
    if (!types_.write_use(parameter.type) ||
        !writer_.function_parameter(parameter.name, parameter.kind, parameter.value))
      return false;
  }
  return write_block(function.body, 0) && writer_.end_function();
}

bool write_walk::write_block(const debug_block_record& block, unsigned depth) {
  // Lines below the start belong ahead of start_block(); one exactly at the start follows it.
  if (depth > max_block_depth || !write_lines_below(block.start))
    return false;
  // A nested block without locals gets no start or end call, but its children and lines are still
  // written. The outermost block is announced even when it has no locals.
  const bool is_announced = !block.parent || !block.locals.empty();
  if (is_announced && !writer_.start_block(block.start))
    return false;
  if (!write_names(block.locals))
    return false;
  for (const debug_block_record* child : block.children) {
    if (!write_block(*child, depth + 1))
      return false;
  }
  // Lines inside the block go out before it closes. For a block ending at 200, a line at 199 comes
  // before end_block() and one at 200 after it.
  return write_lines_below(block.end) && (!is_announced || writer_.end_block(block.end));
}

}  // namespace

bool debug_write(debug_context& context, debug_writer_ops& writer) {
  // One walk serves all units, so a tag defined in one is a reference in the next. Each call takes
  // a new mark from the counters, which makes old marks stale without clearing them.
  write_walk walk(context.write_counters, writer);
  return std::ranges::all_of(
      context.units(), [&walk](const debug_comp_unit& unit) { return walk.write_unit(unit); });
}

}  // namespace marlkit::debuginfo
