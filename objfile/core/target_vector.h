// One object format in one byte order: its fixed properties, and the operations through which the
// library reaches everything that depends on the format. The defaults here are those of a format
// that has nothing but section contents. Vectors are constants; a file's state is its format_data.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objfile/core/architecture.h"
#include "objfile/core/section.h"

namespace marlkit {

class link_hash_table;
struct link_hash_entry;
struct link_info_record;

enum class object_format { unknown, object, archive, core };

// Only some of these have a target; the others are known to readers of debugging information.
enum class object_flavour {
  unknown = 0,  // Also the raw image.
  aout = 1,
  coff = 2,
  ecoff = 3,
  xcoff = 4,
  elf = 5,
  ieee = 6,
  tekhex = 9,
  srec = 10,
  verilog = 11,
  ihex = 12,
};

using object_flags = uint32_t;

// Without a name, the environment or the default decides.
using target_name = std::optional<std::string_view>;

// A place in the source. An empty name or line 0 means unknown. The texts live as long as the file.
struct source_line {
  std::string_view file_name;
  std::string_view function_name;
  unsigned line = 0;
};

struct target_properties {
  std::string_view name;
  object_flavour flavour = object_flavour::unknown;
  byte_order data_order = byte_order::unknown;
  byte_order header_order = byte_order::unknown;
  object_flags allowed_file_flags = 0;
  section_flags allowed_section_flags = 0;
  char symbol_leading_char = '\0';
  char archive_pad_char = ' ';
  uint16_t archive_name_length = 16;
};

class target_vector : public target_properties {
 public:
  explicit target_vector(const target_properties& properties) : target_properties(properties) {}
  target_vector(const target_vector&) = delete;
  target_vector& operator=(const target_vector&) = delete;
  virtual ~target_vector() = default;

  // The same format in the other byte order.
  virtual const target_vector* alternative_target() const { return nullptr; }
  // The format's own address size in bits, when it has one.
  virtual std::optional<int> arch_size() const { return std::nullopt; }
  virtual std::optional<bool> sign_extend_vma() const;
  // Whether an archive of this target can be written: its table of long names comes from here.
  // Making one (make_archive) is a separate question, and may succeed where writing fails.
  virtual bool writes_archives() const { return false; }
  // Whether a file of this target can be written into any archive: the member's header comes from
  // the member's own target.
  virtual bool writes_archive_members() const { return false; }

  // Recognition, from position 0. Whatever a refusing recogniser has put into the file is undone
  // by the caller; "File in wrong format" lets the next target try.
  [[nodiscard]] virtual bool recognise_object(object_file& file) const;
  [[nodiscard]] virtual bool recognise_archive(object_file& file) const;
  [[nodiscard]] virtual bool recognise_core(object_file& file) const;

  // Preparing an output, and writing it when it is closed; both go by file.format.
  [[nodiscard]] virtual bool make_object(object_file& file) const;
  [[nodiscard]] virtual bool make_archive(object_file& file) const;
  [[nodiscard]] virtual bool make_core(object_file& file) const;
  [[nodiscard]] virtual bool write_object(object_file& file) const;
  [[nodiscard]] virtual bool write_archive(object_file& file) const;
  [[nodiscard]] virtual bool write_core(object_file& file) const;
  [[nodiscard]] virtual bool set_arch_mach(object_file& file, architecture arch,
                                           uint64_t mach) const;

  // Sections. The defaults add nothing to a new section, and read and write at the file position.
  [[nodiscard]] virtual bool new_section_hook(object_file& file, section_record& section) const;
  [[nodiscard]] virtual bool get_section_contents(object_file& file, section_record& section,
                                                  mutable_byte_span buffer, uint64_t offset) const;
  [[nodiscard]] virtual bool set_section_contents(object_file& file, section_record& section,
                                                  byte_span data, uint64_t offset) const;
  // Whether a section's bytes lie in the file as they are, so that the file's size bounds its own.
  virtual bool stores_plain_contents() const { return true; }
  // The group of which the section is a member.
  virtual std::optional<std::string_view> group_name(const section_record& section) const;
  virtual bool is_group_section(const section_record& section) const;

  // Data that only the format understands. The defaults succeed.
  [[nodiscard]] virtual bool copy_private_oxl_data(object_file& input, object_file& output) const;
  [[nodiscard]] virtual bool merge_private_oxl_data(object_file& input, object_file& output) const;
  [[nodiscard]] virtual bool copy_private_header_data(object_file& input,
                                                      object_file& output) const;
  [[nodiscard]] virtual bool init_private_section_data(section_record& input,
                                                       section_record& output,
                                                       const link_info_record* link) const;
  [[nodiscard]] virtual bool copy_private_section_data(section_record& input,
                                                       section_record& output) const;
  [[nodiscard]] virtual bool copy_private_symbol_data(object_file& input,
                                                      symbol_record& input_symbol,
                                                      object_file& output,
                                                      symbol_record& output_symbol) const;
  [[nodiscard]] virtual bool set_private_flags(object_file& file, uint32_t flags) const;
  [[nodiscard]] virtual bool print_private_oxl_data(object_file& file, std::string& out) const;

  // Core files.
  virtual std::optional<std::string_view> core_file_failing_command(object_file& core) const;
  virtual int core_file_failing_signal(object_file& core) const;
  virtual bool core_file_matches_executable_p(object_file& core, object_file& executable) const;

  // Symbols. By default there is no table to read.
  [[nodiscard]] virtual std::optional<symbol_vector> canonicalize_symtab(object_file& file) const;
  [[nodiscard]] virtual std::optional<symbol_vector> canonicalize_dynamic_symtab(
      object_file& file) const;
  [[nodiscard]] virtual std::optional<symbol_vector> get_synthetic_symtab(
      object_file& file, symbol_span symbols, symbol_span dynamic_symbols) const;
  virtual symbol_record& make_empty_symbol(object_file& file) const;
  virtual void print_symbol(object_file& file, std::string& out, const symbol_record& symbol,
                            symbol_print_style style) const;
  virtual symbol_info_record get_symbol_info(const symbol_record& symbol) const;
  virtual bool is_local_label_name(std::string_view symbol_name) const;
  virtual bool is_target_special_symbol(const symbol_record& symbol) const;

  // Source lines. By default nothing is found.
  virtual std::optional<source_line> find_nearest_line(object_file& file, section_record& section,
                                                       symbol_span symbols, uint64_t offset) const;
  virtual std::optional<source_line> find_line(object_file& file, symbol_span symbols,
                                               symbol_record& symbol) const;
  // After find_nearest_line: the place into which the last answer was inlined.
  virtual std::optional<source_line> find_inliner_info(object_file& file) const;

  // Relocations. By default a section has none, and the format knows no kind.
  [[nodiscard]] virtual std::optional<reloc_vector> canonicalize_reloc(object_file& file,
                                                                       section_record& section,
                                                                       symbol_span symbols) const;
  [[nodiscard]] virtual std::optional<reloc_vector> canonicalize_dynamic_reloc(
      object_file& file, symbol_span dynamic_symbols) const;
  virtual const reloc_kind* reloc_type_lookup(const object_file& file, reloc_code code) const;
  virtual const reloc_kind* reloc_name_lookup(std::string_view kind_name) const;

  // Linking. The defaults refuse, or do nothing.
  virtual uint64_t sizeof_headers(object_file& output, link_info_record& link) const;
  // The table lives in the output's arena. Null on failure.
  virtual link_hash_table* link_hash_table_create(object_file& output) const;
  [[nodiscard]] virtual bool link_add_symbols(object_file& input, link_info_record& link) const;
  virtual void link_just_syms(section_record& section, link_info_record& link) const;
  virtual void copy_link_hash_symbol_type(link_hash_entry& to, const link_hash_entry& from) const;
  virtual void section_already_linked(section_record& section, link_info_record& link) const;
  [[nodiscard]] virtual bool discard_group(section_record& group) const;
  [[nodiscard]] virtual bool define_common_symbol(object_file& output, link_info_record& link,
                                                  link_hash_entry& entry) const;
  [[nodiscard]] virtual bool gc_sections(object_file& output, link_info_record& link) const;
  [[nodiscard]] virtual bool merge_sections(object_file& output, link_info_record& link) const;
  // Whether another pass is wanted; nothing on failure.
  [[nodiscard]] virtual std::optional<bool> relax_section(section_record& section,
                                                          link_info_record& link) const;
  virtual bool link_split_section(section_record& section) const;
  // Reads an input section of this target into the buffer and applies its relocations.
  [[nodiscard]] virtual bool get_relocated_section_contents(link_info_record& link,
                                                            section_record& section,
                                                            mutable_byte_span buffer,
                                                            symbol_span symbols) const;
  [[nodiscard]] virtual bool final_link(object_file& output, link_info_record& link) const;
};

std::string_view oxl_format_string(object_format format);

}  // namespace marlkit
