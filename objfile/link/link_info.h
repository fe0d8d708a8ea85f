// The options and the running state of one link. The linker owns the record and fills in the
// options; it hands the record to every linking operation of the library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/link/link_callbacks.h"
#include "objfile/link/link_hash_table.h"
#include "objfile/link/version_tree.h"
#include "support/string_map.h"

namespace marlkit {

enum report_method { report_unset, report_ignore, report_warning, report_error };

enum strip_mode {
  strip_none,
  strip_debugger,
  strip_some,  // all but the names in `keep_hash`
  strip_all,
};

enum discard_mode {
  discard_merge_locals,  // temporary labels in sections whose entities are merged
  discard_none,
  discard_temporary_locals,
  discard_all_locals,
};

// What a CPU's back end remembers from one section of a link to the next.
class link_backend_state {
 public:
  virtual ~link_backend_state() = default;
};

// The defaults are those of a linker run without options.
struct link_info_record {
  // The kind of output.
  bool relocatable = false;
  bool executable = false;
  bool emit_relocs = false;
  bool task_link = false;
  bool traditional_format = false;
  bool optimize = false;
  bool eh_frame_hdr = false;
  bool exec_stack = false;
  bool no_exec_stack = false;
  bool relro = false;
  uint64_t relro_start = 0;
  uint64_t relro_end = 0;
  std::optional<std::string> build_id_style;

  // Symbol resolution.
  bool allow_multiple_definition = false;
  bool notice_all = false;
  bool warn_alternate_em = false;
  report_method unresolved_in_objects = report_unset;
  report_method unresolved_in_shared_libs = report_unset;
  char wrap_char = '\0';  // set aside in front of a name, like the target's leading character
  char path_separator = ':';
  int auto_import = -1;
  string_set notice_hash;  // traced names
  string_set wrap_hash;

  // What is left out of the output.
  strip_mode symbol_strip = strip_none;
  discard_mode local_discard = discard_merge_locals;
  string_set keep_hash;
  bool strip_discarded = true;
  bool gc_sections = false;
  bool print_gc_sections = false;
  std::vector<std::string> gc_symbol_list;  // the roots of section garbage collection

  bool reduce_memory_overheads = false;

  // Options of dynamic linking. They are accepted, but no target links dynamically.
  bool shared = false;
  bool pie = false;
  bool bind_symbolic = false;
  bool export_dynamic = false;
  bool allow_undefined_version = true;
  bool default_symver = false;
  bool default_imported_symver = false;
  bool combine_relocs = true;
  bool warn_shared_textrel = false;
  bool emit_hash = true;
  bool dynamic_data = false;
  bool dynamic_list_used = false;
  std::string init_function = "_init";
  std::string fini_function = "_fini";
  unsigned spare_dynamic_tags = 5;
  uint64_t dt_flags = 0;
  version_expr_head* dynamic_list = nullptr;

  // The state of the link.
  link_callback_table* callbacks = nullptr;
  object_file* output_file = nullptr;
  // Makes the hash table, collects garbage, merges sections and does the final link. It is the
  // output's own target, except that an image may be linked by the target of its processor.
  const target_vector* linking_target = nullptr;
  byte_order data_order = byte_order::unknown;  // of the program, which an image does not state
  std::vector<object_file*> input_files;
  link_hash_table* link_hash = nullptr;              // in the output's arena
  section_record* object_symbols_section = nullptr;  // gets one symbol for each input file
  int relax_pass = 1;
  int relax_trip = 0;
  // The link-once sections and groups met so far, oldest first, by the key that duplicates share.
  string_map<std::vector<section_record*>> already_linked;
  std::unique_ptr<link_backend_state> backend_state;

  // The back end's state, made on first use. A link has one back end, so one `State`.
  template <class State>
  State& backend() {
    if (!backend_state)
      backend_state = std::make_unique<State>();
    return static_cast<State&>(*backend_state);
  }

  bool emits_relocs() const { return relocatable || emit_relocs; }

  // Whether -s or a list of symbols to retain removes the name from the output.
  bool strips_symbol(std::string_view name) const {
    return symbol_strip == strip_all || (symbol_strip == strip_some && !keep_hash.contains(name));
  }

  bool discards_temporary_labels_in(const section_record& section) const {
    return local_discard == discard_temporary_locals ||
           (local_discard == discard_merge_locals && section.has(MERGE) && !relocatable);
  }
};

// Lookups for a reference from `file`, under --wrap: a wrapped name leads to "__wrap_" and the
// name, and "__real_" and the name leads to the name. Neither follows links.
link_hash_entry* oxl_wrapped_link_hash_lookup(const object_file& file, link_info_record& info,
                                              std::string_view name);
link_hash_entry& oxl_wrapped_link_hash_lookup_or_create(const object_file& file,
                                                        link_info_record& info,
                                                        std::string_view name);

}  // namespace marlkit
