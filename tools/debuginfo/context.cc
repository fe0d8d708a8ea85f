/*
 * Builds the model as a small state machine around a current file, function and block.
 * set_filename() opens a unit and must come first; start_source() then moves between files of that
 * unit. record_function() opens a function with its outermost block, start_block() and end_block()
 * nest inside it, and end_function() closes it. Names go to the innermost open block or to the
 * current file, depending on their kind. Records refer to each other by pointer, so files,
 * functions and nested blocks are kept in deques, which do not move elements as they grow.
 */
#include "tools/debuginfo/context.h"

#include "tools/debuginfo/complain.h"

namespace marlkit::debuginfo {
namespace {

// The result converts to false or to a null pointer, so one return statement serves both kinds of
// caller. The message is passed as an argument, not as the format, so a percent sign in it is
// printed as it stands.
parse_failure refuse(const char* message) {
  complain("%s\n", tr(message));
  return {};
}

}  // namespace

void debug_context::set_filename(std::string_view name) {
  // The unit must exist before switch_to_file(), which adds the file to the last one. A function
  // still open is dropped as current but stays in the model with its end unknown. Tags are kept,
  // since they are sought across units.
  units_.emplace_back();
  // Fresh tables: clearing would keep, and sweep for every unit, the buckets of the largest one.
  unit_files_ = decltype(unit_files_)();
  unit_typedefs_ = type_index();
  current_function_ = nullptr;
  current_block_ = nullptr;
  switch_to_file(name);
}

bool debug_context::start_source(std::string_view name) {
  if (units_.empty())
    return refuse("debug_start_source: no debug_set_filename call");
  switch_to_file(name);
  return true;
}

void debug_context::switch_to_file(std::string_view name) {
  // Returning to a file of the same unit finds its earlier record, while the same name in another
  // unit gets a new one.
  debug_source_file*& file = unit_files_.try_emplace(name).first;
  if (!file) {
    file = &files_.emplace_back();
    file->name = name;
    // Taken after the file is added, so ranks start at 1 and rise across units.
    file->rank = files_.size();
    units_.back().files.push_back(file);
  }
  current_file_ = file;
}

bool debug_context::record_function(std::string_view name, debug_type return_type,
                                    debug_linkage linkage, uint64_t address) {
  if (!return_type)
    return false;
  if (!current_file_)
    return refuse("debug_record_function: no debug_set_filename call");
  // The function's name goes to the file even if its linkage is local. A function that is still
  // open is not closed here; the new one just becomes current.
  debug_function_record& function = functions_.emplace_back();
  function.return_type = return_type;
  function.body.start = address;
  current_function_ = &function;
  current_block_ = &function.body;
  current_file_->globals.push_back(
      {.name = name, .kind = DEBUG_OBJECT_FUNCTION, .linkage = linkage, .function = &function});
  return true;
}

bool debug_context::record_parameter(optional_name name, debug_type type, debug_parameter_kind kind,
                                     uint64_t value) {
  if (!name || !type)
    return false;
  if (!current_function_)
    return refuse("debug_record_parameter: no current function");
  // Parameters belong to the function, even while a nested block is open.
  current_function_->parameters.push_back({*name, type, kind, value});
  return true;
}

bool debug_context::start_block(uint64_t address) {
  if (!current_block_)
    return refuse("debug_start_block: no current block");
  debug_block_record& block = nested_blocks_.emplace_back();
  block.parent = current_block_;
  block.start = address;
  current_block_->children.push_back(&block);
  current_block_ = &block;
  return true;
}

bool debug_context::end_block(uint64_t address) {
  if (!current_block_)
    return refuse("debug_end_block: no current block");
  // The outermost block has no parent and is closed by end_function() instead.
  if (!current_block_->parent)
    return refuse("debug_end_block: attempt to close top level block");
  current_block_->end = address;
  current_block_ = current_block_->parent;
  return true;
}

bool debug_context::end_function(uint64_t address) {
  if (!current_function_)
    return refuse("debug_end_function: no current function");
  // The block can be used without a null check because current_function_ and current_block_ are
  // set and cleared together.
  if (current_block_->parent)
    return refuse("debug_end_function: some blocks were not closed");
  current_block_->end = address;
  current_function_ = nullptr;
  current_block_ = nullptr;
  return true;
}

bool debug_context::record_line(uint64_t number, uint64_t address) {
  constexpr uint64_t no_line = ~uint64_t{0};
  if (!current_file_)
    return refuse("debug_record_line: no current unit");
  // A line numbered with all bits set is accepted but not stored. Lines belong to the unit, and
  // each names its file because a unit can mix several.
  if (number != no_line)
    units_.back().lines.push_back({current_file_, number, address});
  return true;
}

bool debug_context::start_common_block() {
  return refuse("debug_start_common_block: not implemented");
}

bool debug_context::end_common_block() {
  return refuse("debug_end_common_block: not implemented");
}

bool debug_context::record_label() {
  return refuse("debug_record_label: not implemented");
}

debug_namespace_list& debug_context::current_namespace() {
  // The caller must have checked current_file_; an open block implies a file, since
  // record_function() requires one.
  return current_block_ ? current_block_->locals : current_file_->globals;
}

bool debug_context::add_to_current_namespace(const debug_object_entry& entry) {
  if (!current_file_)
    return refuse("debug_add_to_current_namespace: no current file");
  current_namespace().push_back(entry);
  return true;
}

bool debug_context::record_variable(optional_name name, debug_type type, debug_variable_kind kind,
                                    uint64_t value) {
  if (!name || !type)
    return false;
  if (!current_file_)
    return refuse("debug_record_variable: no current file");
  // A static inside a function keeps automatic linkage; its variable_kind is what marks it as
  // static.
  debug_linkage linkage = DEBUG_LINK_AUTOMATIC;
  if (kind == DEBUG_VAR_GLOBAL)
    linkage = DEBUG_LINK_GLOBAL;
  else if (kind == DEBUG_VAR_FILE_STATIC)
    linkage = DEBUG_LINK_LOCAL;
  debug_namespace_list& names =
      belongs_to_file(kind) ? current_file_->globals : current_namespace();
  names.push_back({.name = *name,
                   .kind = DEBUG_OBJECT_VARIABLE,
                   .linkage = linkage,
                   .variable_kind = kind,
                   .type = type,
                   .value = value});
  return true;
}

bool debug_context::record_int_const(optional_name name, uint64_t value) {
  // The test of the name comes first, so an absent one is never dereferenced and fails silently.
  return name && add_to_current_namespace(
                     {.name = *name, .kind = DEBUG_OBJECT_INT_CONSTANT, .value = value});
}

bool debug_context::record_float_const(optional_name name, double value) {
  return name && add_to_current_namespace(
                     {.name = *name, .kind = DEBUG_OBJECT_FLOAT_CONSTANT, .float_value = value});
}

bool debug_context::record_typed_const(optional_name name, debug_type type, uint64_t value) {
  if (!name || !type)
    return false;
  return add_to_current_namespace(
      {.name = *name, .kind = DEBUG_OBJECT_TYPED_CONSTANT, .type = type, .value = value});
}

debug_type debug_context::add_type_name(debug_type_kind kind, std::string_view name,
                                        debug_type type) {
  const bool is_tag = kind == DEBUG_KIND_TAGGED;
  debug_type node = make_type(kind, 0, name_payload{name, type});
  current_file_->globals.push_back(
      {.name = name, .kind = is_tag ? DEBUG_OBJECT_TAG : DEBUG_OBJECT_TYPE, .type = node});

  const indexed_type candidate{node, current_file_->rank};
  // An existing entry is kept unless the new one comes from an earlier file. If a header of rank 2
  // defines a name and the main file of rank 1 defines it afterwards, the main file wins; within
  // one file the first definition stays.
  indexed_type& winner = (is_tag ? tags_ : unit_typedefs_).try_emplace(name, candidate).first;
  if (candidate.file_rank < winner.file_rank)
    winner = candidate;
  return node;
}

debug_type debug_context::name_type(std::string_view name, debug_type type) {
  if (!type)
    return nullptr;
  if (!current_file_)
    return refuse("debug_name_type: no current file");
  return add_type_name(DEBUG_KIND_NAMED, name, type);
}

debug_type debug_context::tag_type(std::string_view name, debug_type type) {
  if (!type)
    return nullptr;
  if (!current_file_)
    return refuse("debug_tag_type: no current file");
  // Tagging again with the same name returns the existing node and adds no second entry, but a
  // different name is refused.
  if (type->kind != DEBUG_KIND_TAGGED)
    return add_type_name(DEBUG_KIND_TAGGED, name, type);
  if (type->as<name_payload>().name == name)
    return type;
  return refuse("debug_tag_type: extra tag attempted");
}

debug_type debug_context::make_undefined_tagged_type(std::string_view name, debug_type_kind kind) {
  // The range test relies on the struct, union and enum kinds being adjacent in debug_type_kind.
  if (kind < DEBUG_KIND_STRUCT || kind > DEBUG_KIND_ENUM)
    return refuse("debug_make_undefined_type: unsupported kind");
  return tag_type(name, make_type(kind, 0));
}

debug_type debug_context::find_named_type(std::string_view name) const {
  if (!current_file_)
    return refuse("debug_find_named_type: no current compilation unit");
  // Only the current unit's names are here, because set_filename() starts a new index.
  const indexed_type* found = unit_typedefs_.find(name);
  return found ? found->type : nullptr;
}

debug_type debug_context::find_tagged_type(std::string_view name) const {
  // No current file is needed, as this index spans all units; an unknown tag gives null without a
  // message.
  const indexed_type* found = tags_.find(name);
  return found ? found->type : nullptr;
}

}  // namespace marlkit::debuginfo
