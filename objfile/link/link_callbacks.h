// How the library reports to the linker during a link. The linker derives from this class; the
// class as it stands reports nothing. A false answer makes the calling operation fail.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

#include "objfile/core/object_file.h"
#include "objfile/core/reloc_code.h"
#include "objfile/link/link_hash_table.h"

namespace marlkit {

// Where a symbol is defined or used. The file and the section are null when unknown.
struct link_site {
  object_file* file = nullptr;
  section_record* section = nullptr;
  uint64_t offset = 0;
};

// One of two symbols that meet, at least one of them common. Only commons have a size.
struct common_rival {
  object_file* file = nullptr;
  link_hash_type state = link_hash_common;
  uint64_t size = 0;
};

using link_message_arg = std::variant<std::string_view, int64_t, object_file*, section_record*>;

class link_callback_table {
 public:
  virtual ~link_callback_table() = default;

  // `symbol` is the name that pulled the member into the link.
  virtual bool add_archive_element(object_file& member, std::string_view symbol);
  virtual bool multiple_definition(std::string_view name, const link_site& first,
                                   const link_site& second);
  virtual bool multiple_common(std::string_view name, const common_rival& first,
                               const common_rival& second);
  virtual bool add_to_set(link_hash_entry& set, reloc_code code, const link_site& element);
  virtual bool constructor_callback(bool is_constructor, std::string_view name,
                                    const link_site& site);
  // `symbol` is empty when the warning is about no symbol.
  virtual bool warning_callback(std::string_view text, std::string_view symbol,
                                const link_site& site);
  virtual bool undefined_symbol(std::string_view name, const link_site& site, bool is_error);
  virtual bool reloc_overflow(link_hash_entry* entry, std::string_view name,
                              std::string_view reloc_name, int64_t addend, const link_site& site);
  virtual bool reloc_dangerous(std::string_view message, const link_site& site);
  virtual bool unattached_reloc(std::string_view name, const link_site& site);
  virtual bool notice(std::string_view name, const link_site& site);
  // Names of which notice() may soon hear, told together, so that it can get ready for them. It
  // changes nothing.
  virtual void notices_coming(std::span<const std::string_view> names);

  // Whether `current` starts a new segment after `previous`, given the layout's own decision.
  virtual bool override_segment_assignment(object_file& output, section_record& current,
                                           section_record& previous, bool new_segment);

  // An error or warning in the linker's message format, which the implementation translates.
  // The arguments come in the order of the directives.
  virtual void einfo(const char* message, std::initializer_list<link_message_arg> arguments);
};

}  // namespace marlkit
