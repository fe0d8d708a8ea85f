// Sections: their records, a file's list of them, and access to their contents.
// A section lives in its file's arena. The four pseudo-sections are shared by all files.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "objfile/core/link_order.h"
#include "objfile/core/relocation.h"
#include "objfile/core/symbol.h"
#include "support/bytes.h"
#include "support/name_map.h"

namespace marlkit {

using section_flags = uint32_t;

inline constexpr section_flags ALLOC = 0x1;
inline constexpr section_flags LOAD = 0x2;
inline constexpr section_flags RELOC = 0x4;
inline constexpr section_flags READONLY = 0x8;
inline constexpr section_flags CODE = 0x10;
inline constexpr section_flags DATA = 0x20;
inline constexpr section_flags ROM = 0x40;
inline constexpr section_flags CONSTRUCTOR = 0x80;  // Reads as zeros.
inline constexpr section_flags CONTENTS = 0x100;
inline constexpr section_flags NEVER_LOAD = 0x200;
inline constexpr section_flags THREAD_LOCAL = 0x400;
inline constexpr section_flags IS_COMMON = 0x1000;
inline constexpr section_flags DEBUGGING = 0x2000;
inline constexpr section_flags CONTENTS_IN_MEMORY = 0x4000;
inline constexpr section_flags EXCLUDE = 0x8000;
inline constexpr section_flags SORT_ENTRIES = 0x10000;
inline constexpr section_flags LINK_ONCE = 0x20000;
// What to do about a second LINK_ONCE section of one name: a two-bit field and its values.
inline constexpr section_flags LINK_ONCE_RULE = 0xc0000;
inline constexpr section_flags LINK_ONCE_DISCARD = 0;
inline constexpr section_flags LINK_ONCE_ONE_ONLY = 0x40000;
inline constexpr section_flags LINK_ONCE_SAME_SIZE = 0x80000;
inline constexpr section_flags LINK_ONCE_SAME_CONTENTS = 0xc0000;
inline constexpr section_flags SECTION_LINKER_CREATED = 0x100000;
inline constexpr section_flags KEEP = 0x200000;
inline constexpr section_flags SMALL_DATA = 0x400000;
inline constexpr section_flags MERGE = 0x800000;
inline constexpr section_flags STRINGS = 0x1000000;
inline constexpr section_flags GROUP = 0x2000000;

// How a link edits a section.
enum class section_info_kind : uint8_t { none, stabs, merged, eh_frame, just_symbols };

// The base of what a format keeps for each section, in the file's arena.
struct section_format_data {};

enum pseudo_section_id {
  common_section_id,
  undefined_section_id,
  absolute_section_id,
  indirect_section_id,
  pseudo_section_count
};

// The fields are in no order of meaning. The first two blank lines close the record's first two
// 64-byte spans, as the check after it holds; a field moved across one changes how much of the
// record a walk over many sections reads, so time the links before moving one. The marks and the
// kind of edit lie in the first span with the owner: the garbage collector and the final link read
// them for every section that a relocation leads to. Records are not aligned to the cache's lines,
// so a span lies in one or two of them.
struct section_record {
  section_record* next = nullptr;
  int id = -1;    // Unique in the process, ascending in the order of creation.
  int index = 0;  // The number of sections that the file had before this one.
  section_flags flags = 0;
  unsigned alignment_power = 0;
  section_record* output_section = nullptr;
  uint64_t output_offset = 0;
  section_format_data* format_data = nullptr;
  section_info_kind info_kind = section_info_kind::none;
  // Single bits, so that the index in the file written fits beside them.
  bool vma_set_by_user : 1 = false;
  bool linker_mark : 1 = false;
  bool linker_has_input : 1 = false;
  bool is_last_input : 1 = false;  // No input section follows this one in its output section.
  bool gc_mark : 1 = false;
  bool uses_rela : 1 = false;
  int target_index = 0;
  object_file* owner = nullptr;

  std::string_view name;
  uint64_t size = 0;
  uint64_t rawsize = 0;  // The size before a link changed it; 0 when it has not.
  uint64_t vma = 0;
  symbol_record* symbol = nullptr;  // Made on first need: ask oxl_section_symbol.
  uint32_t reloc_count = 0;
  uint32_t entsize = 0;
  section_record* prev = nullptr;

  section_record* next_of_name = nullptr;  // The next younger section of the same name.
  void* user_data = nullptr;

  uint64_t lma = 0;
  reloc_vector out_relocations;
  int64_t filepos = 0;
  mutable_byte_span contents;  // Borrowed, usually from the file's arena; null when not held.

  section_record* kept_section = nullptr;  // Of a discarded duplicate, the copy that stays.

  // The pieces of an output section during a link.
  std::vector<link_order> link_orders;

  // Whether any of the flags is set.
  bool has(section_flags mask) const { return (flags & mask) != 0; }
  bool has_all(section_flags mask) const { return (flags & mask) == mask; }

  // The number of bytes stored in the file.
  uint64_t extent() const { return rawsize != 0 ? rawsize : size; }
  // Where an input section lands. It must have an output section.
  uint64_t output_address() const { return output_section->vma + output_offset; }

  bool is_absolute() const;
  bool is_undefined() const;
  bool is_indirect() const;
  // True for the common pseudo-section and for a link's sections of common symbols.
  bool is_common() const { return has(IS_COMMON); }
  bool is_pseudo() const;
  // Whether a link has dropped the section, bytes and symbols.
  bool is_discarded() const {
    return !is_absolute() && output_section && output_section->is_absolute() &&
           info_kind != section_info_kind::merged && info_kind != section_info_kind::just_symbols;
  }
};
static_assert(offsetof(section_record, name) == 64 && offsetof(section_record, next_of_name) == 128,
              "a field of the section record has moved across one of its 64-byte spans");

inline uint64_t symbol_record::address() const {
  return value + (section ? section->vma : 0);
}

extern section_record pseudo_sections[pseudo_section_count];

inline section_record& common_section() {
  return pseudo_sections[common_section_id];
}
inline section_record& undefined_section() {
  return pseudo_sections[undefined_section_id];
}
inline section_record& absolute_section() {
  return pseudo_sections[absolute_section_id];
}
inline section_record& indirect_section() {
  return pseudo_sections[indirect_section_id];
}

// No other record has a pseudo-section's id, so the address tells, and asking of a symbol's section
// whether it is one need not read the section.
inline bool section_record::is_absolute() const {
  return this == &absolute_section();
}
inline bool section_record::is_undefined() const {
  return this == &undefined_section();
}
inline bool section_record::is_indirect() const {
  return this == &indirect_section();
}
inline bool section_record::is_pseudo() const {
  return std::less_equal<>()(std::begin(pseudo_sections), this) &&
         std::less<>()(this, std::end(pseudo_sections));
}

// The sections of one file, in order and by name. The order is threaded through the records, so a
// walk sees sections appended meanwhile and may remove the one it stands on.
// The list destroys every record ever added to it, also those removed from the order, when it is
// destroyed or replaced; their storage is the file's. So a file's arena keeps no finaliser for each
// of the tens of thousands of sections that a file may have.
class section_list {
 public:
  section_list() = default;
  section_list(section_list&& other) noexcept { take(other); }
  section_list& operator=(section_list&& other) noexcept;
  ~section_list() { destroy_records(); }

  class iterator {
   public:
    using value_type = section_record;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(section_record* section) : section_(section) {}
    section_record& operator*() const { return *section_; }
    section_record* operator->() const { return section_; }
    iterator& operator++() { return *this = iterator(section_->next); }
    iterator operator++(int) { return std::exchange(*this, iterator(section_->next)); }
    bool operator==(const iterator&) const = default;

   private:
    section_record* section_ = nullptr;
  };

  iterator begin() const { return iterator(first_); }
  iterator end() const { return {}; }
  section_record* first() const { return first_; }
  section_record* last() const { return last_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // The oldest section of that name, even one removed from the order.
  section_record* find(std::string_view name) const;
  // Enters a new section under its name, and at the end of the order.
  void add(section_record& section);
  // Makes room for the names of that many sections in all.
  void reserve(size_t count) { by_name_.reserve(count); }

  // These change the order only. A removed section keeps its own `next` and `prev`.
  void remove(section_record& section);
  // After null means at the front.
  void insert_after(section_record* previous, section_record& section);
  void append(section_record& section) { insert_after(last_, section); }
  bool contains(const section_record& section) const {
    return section.next ? section.next->prev == &section : last_ == &section;
  }

 private:
  struct namesakes {
    section_record* oldest = nullptr;
    section_record* youngest = nullptr;
  };

  void take(section_list& other);
  void destroy_records();

  section_record* first_ = nullptr;
  section_record* last_ = nullptr;
  size_t count_ = 0;
  // Keyed by the names in the records.
  name_map<namesakes> by_name_;
};

// Creation copies the name, and fails once output has started.
// Null, without an error, when the name is taken.
section_record* oxl_make_section(object_file& file, std::string_view name, section_flags flags = 0);
// A new section even when the name is taken.
section_record* oxl_make_section_anyway(object_file& file, std::string_view name,
                                        section_flags flags = 0);
// The same, for a name that the file already holds, followed by a NUL, for as long as it holds its
// sections: one from a string table read into its arena. The name is not copied.
section_record* oxl_make_section_with_held_name(object_file& file, std::string_view name);
// The section or pseudo-section of that name, made when there is none.
section_record* oxl_make_section_old_way(object_file& file, std::string_view name);

// The symbol that stands for the section. Most input sections of a link never need one, so it is
// made on first need, as the file's target makes its symbols.
symbol_record& oxl_section_symbol(section_record& section);

// Undoes what oxl_make_section_old_way hung on the pseudo-sections for a file that is going away.
void release_pseudo_sections(const object_file& file);

// Further sections of the name follow through `next_of_name`.
section_record* oxl_get_section_by_name(const object_file& file, std::string_view name);

template <std::predicate<section_record&> Predicate>
section_record* oxl_get_section_by_name_if(const object_file& file, std::string_view name,
                                           Predicate accepts) {
  section_record* section = oxl_get_section_by_name(file, name);
  while (section && !accepts(*section))
    section = section->next_of_name;
  return section;
}

// "base.N" for the first free N from the counter on, which is left behind it; or from 1.
std::string oxl_get_unique_section_name(const object_file& file, std::string_view base,
                                        int* counter = nullptr);

[[nodiscard]] bool oxl_set_section_size(const object_file& file, section_record& section,
                                        uint64_t size);

[[nodiscard]] bool oxl_get_section_contents(object_file& file, section_record& section,
                                            mutable_byte_span buffer, uint64_t offset = 0);
[[nodiscard]] bool oxl_set_section_contents(object_file& file, section_record& section,
                                            byte_span data, uint64_t offset = 0);

// Whether the file is long enough for what the section claims to store; else "File truncated".
// To be asked before a buffer of the section's size is made.
[[nodiscard]] bool oxl_section_fits_file(object_file& file, const section_record& section);

// The whole section, in a buffer of the larger of its two sizes. The second form reuses a buffer.
[[nodiscard]] std::optional<byte_vector> oxl_malloc_and_get_section(object_file& file,
                                                                    section_record& section);
[[nodiscard]] bool oxl_malloc_and_get_section(object_file& file, section_record& section,
                                              byte_vector& buffer);

}  // namespace marlkit
