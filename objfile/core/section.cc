/*
 * Creates an object file's sections, keeps them in order and by name, and moves their bytes in and
 * out. All creation of new records ends in make_section, which lets the file's target accept or
 * refuse the record before the section_list takes it over. Reads are served with zeros, from
 * memory or by the target, while writes always reach the target. The first write that succeeds
 * sets output_started, and from then on creating or resizing a section fails. The id counter and
 * the pseudo-sections are state shared by the whole process.
 */
#include "objfile/core/section.h"

#include <algorithm>

#include "objfile/core/object_file.h"

namespace marlkit {
namespace {

constexpr int largest_unique_suffix = 999'999;

// Starts above the pseudo-sections' ids, 0 to 3, so that an ordinary section never shares one.
int next_section_id = 16;

constexpr std::string_view pseudo_section_names[pseudo_section_count] = {"*COM*", "*UND*", "*ABS*",
                                                                         "*IND*"};

constexpr symbol_record make_pseudo_symbol(pseudo_section_id id) {
  return {
      .name = pseudo_section_names[id], .section = &pseudo_sections[id], .flags = SYMBOL_SECTION};
}

// The elements must follow the order of pseudo_section_id, since names, symbols and sections are
// all indexed by it.
constinit symbol_record pseudo_symbols[pseudo_section_count] = {
    make_pseudo_symbol(common_section_id), make_pseudo_symbol(undefined_section_id),
    make_pseudo_symbol(absolute_section_id), make_pseudo_symbol(indirect_section_id)};

// Each is its own output section with vma and offset 0, so output_address() gives 0 and code that
// adds it to a symbol's value needs no special case.
section_record make_pseudo_section(pseudo_section_id id) {
  return {.id = id,
          .flags = id == common_section_id ? IS_COMMON : 0,
          .output_section = &pseudo_sections[id],
          .gc_mark = true,
          .name = pseudo_section_names[id],
          .symbol = &pseudo_symbols[id]};
}

section_record* pseudo_section_named(std::string_view name) {
  section_record* found = std::ranges::find(pseudo_sections, name, &section_record::name);
  return found != std::end(pseudo_sections) ? found : nullptr;
}

symbol_record& make_section_symbol(object_file& file, section_record& section) {
  symbol_record& symbol = file.target->make_empty_symbol(file);
  symbol.name = section.name;
  symbol.flags = SYMBOL_SECTION;
  symbol.section = &section;
  return symbol;
}

bool layout_is_open(const object_file& file) {
  return !file.output_started || oxl_fail(library_error::invalid_operation);
}

// The name is kept as a view, so its bytes must live as long as the section does.
section_record* make_section(object_file& file, std::string_view held_name, section_flags flags) {
  // The file's section list destroys the record, so the arena need not remember to.
  arena& storage = file.section_arena();
  auto* section = new (storage.allocate(sizeof(section_record), alignof(section_record)))
      section_record{.flags = flags, .name = held_name};
  // Id, index and owner are filled in before the hook, which may read them. The id is used up and
  // the list changed only once the hook succeeds, so a refused section leaves no trace in either.
  section->id = next_section_id;
  section->index = static_cast<int>(file.sections.size());
  section->owner = &file;
  if (!file.target->new_section_hook(file, *section)) {
    std::destroy_at(section);
    return nullptr;
  }
  ++next_section_id;
  file.sections.add(*section);
  return section;
}

}  // namespace

section_record pseudo_sections[pseudo_section_count] = {
    make_pseudo_section(common_section_id), make_pseudo_section(undefined_section_id),
    make_pseudo_section(absolute_section_id), make_pseudo_section(indirect_section_id)};

section_list& section_list::operator=(section_list&& other) noexcept {
  if (&other != this) {
    destroy_records();
    take(other);
  }
  return *this;
}

// Overwrites the members without destroying anything, so this list must be empty by now. The other
// is left empty, and its destructor then has no records to destroy a second time.
void section_list::take(section_list& other) {
  first_ = std::exchange(other.first_, nullptr);
  last_ = std::exchange(other.last_, nullptr);
  count_ = std::exchange(other.count_, 0);
  by_name_ = std::exchange(other.by_name_, {});
}

void section_list::destroy_records() {
  // Every record that was added is reached through its name, whether or not it is in the order.
  for (const auto& [name, known] : by_name_) {
    // The exchange reads next_of_name before the record holding it is destroyed.
    for (section_record* section = known.oldest; section;)
      std::destroy_at(std::exchange(section, section->next_of_name));
  }
  by_name_ = {};
  first_ = last_ = nullptr;
  count_ = 0;
}

section_record* section_list::find(std::string_view name) const {
  const namesakes* known = by_name_.find(name);
  return known ? known->oldest : nullptr;
}

// Adding A and then B, both ".text", leaves A as oldest, B as youngest and A.next_of_name pointing
// to B, so find still answers A.
void section_list::add(section_record& section) {
  namesakes& known = by_name_.try_emplace(section.name).first;
  (known.youngest ? known.youngest->next_of_name : known.oldest) = &section;
  known.youngest = &section;
  append(section);
}

// The section must be in the order, or its stale links would be written into its neighbours and
// the count would drop once too often. The entry by name stays, which is how destroy_records still
// reaches the record.
void section_list::remove(section_record& section) {
  (section.prev ? section.prev->next : first_) = section.next;
  (section.next ? section.next->prev : last_) = section.prev;
  --count_;
}

// With A, C in the order, inserting B after A sets B.next to C, then A.next and C.prev to B. In an
// empty list both ends become the new section.
void section_list::insert_after(section_record* previous, section_record& section) {
  section.prev = previous;
  section.next = std::exchange(previous ? previous->next : first_, &section);
  (section.next ? section.next->prev : last_) = &section;
  ++count_;
}

// A pseudo-section's name counts as taken here, whereas oxl_make_section_anyway does not look at
// names at all.
section_record* oxl_make_section(object_file& file, std::string_view name, section_flags flags) {
  if (!layout_is_open(file) || pseudo_section_named(name) || file.sections.find(name))
    return nullptr;
  return oxl_make_section_anyway(file, name, flags);
}

section_record* oxl_make_section_anyway(object_file& file, std::string_view name,
                                        section_flags flags) {
  if (!layout_is_open(file))
    return nullptr;
  return make_section(file, file.section_arena().copy(name), flags);
}

section_record* oxl_make_section_with_held_name(object_file& file, std::string_view name) {
  return layout_is_open(file) ? make_section(file, name, 0) : nullptr;
}

section_record* oxl_make_section_old_way(object_file& file, std::string_view name) {
  if (!layout_is_open(file))
    return nullptr;
  if (section_record* pseudo = pseudo_section_named(name)) {
    if (!file.target->new_section_hook(file, *pseudo))
      return nullptr;
    // The pseudo-sections are shared: the file that asked last lends them its own symbol.
    pseudo->symbol = &make_section_symbol(file, *pseudo);
    return pseudo;
  }
  section_record* existing = file.sections.find(name);
  return existing ? existing : oxl_make_section_anyway(file, name);
}

// The owner is needed only when there is no symbol yet; pseudo-sections have none, but start out
// with a symbol.
symbol_record& oxl_section_symbol(section_record& section) {
  if (!section.symbol)
    section.symbol = &make_section_symbol(*section.owner, section);
  return *section.symbol;
}

// Must run while the file's symbols still exist, because the owner is read through them. A
// pseudo-section that another file has since claimed is left alone; a matching one is rebuilt
// whole, which also drops whatever the hook stored in it.
void release_pseudo_sections(const object_file& file) {
  for (section_record& section : pseudo_sections) {
    if (section.symbol->owner == &file)
      section = make_pseudo_section(static_cast<pseudo_section_id>(section.id));
  }
}

section_record* oxl_get_section_by_name(const object_file& file, std::string_view name) {
  return file.sections.find(name);
}

// With the counter at 3 and "x.3" taken, the result is "x.4" and the counter ends at 5. Names of
// removed sections count as taken, since find still sees them. Running past the largest suffix
// aborts.
std::string oxl_get_unique_section_name(const object_file& file, std::string_view base,
                                        int* counter) {
  int own_counter = 1;
  int& number = counter ? *counter : own_counter;
  while (number <= largest_unique_suffix) {
    std::string name = format("%s.%d", base, number++);
    if (!file.sections.find(name))
      return name;
  }
  _oxl_abort();
}

bool oxl_set_section_size(const object_file& file, section_record& section, uint64_t size) {
  if (!layout_is_open(file))
    return false;
  section.size = size;
  return true;
}

bool oxl_get_section_contents(object_file& file, section_record& section, mutable_byte_span buffer,
                              uint64_t offset) {
  // The bound is extent(), the stored size, not the size a link may have given the section.
  // Constructor sections skip it, as they read as zeros at any offset.
  if (!section.has(CONSTRUCTOR) && !range_within(offset, buffer.size(), section.extent()))
    return oxl_fail(library_error::bad_value);
  if (buffer.empty() || section.has(CONSTRUCTOR) || !section.has(CONTENTS)) {
    std::ranges::fill(buffer, 0);
    return true;
  }
  if (!section.has(CONTENTS_IN_MEMORY))
    return file.target->get_section_contents(file, section, buffer, offset);

  // The bytes held may be fewer than extent(). The flag is then dropped: this read fails, and a
  // later one goes to the target.
  if (!range_within(offset, buffer.size(), section.contents.size())) {
    section.flags &= ~CONTENTS_IN_MEMORY;
    return oxl_fail(library_error::invalid_operation);
  }
  std::ranges::copy(section.contents.subspan(offset, buffer.size()), buffer.begin());
  return true;
}

bool oxl_set_section_contents(object_file& file, section_record& section, byte_span data,
                              uint64_t offset) {
  if (!section.has(CONTENTS))
    return oxl_fail(library_error::no_contents);
  if (!range_within(offset, data.size(), section.size))
    return oxl_fail(library_error::bad_value);
  if (!file.is_writable())
    return oxl_fail(library_error::invalid_operation);

  // A copy held in memory is updated first, so that later reads agree with what is written. Data
  // that already lies at its place in that copy is not copied onto itself.
  const bool is_held = range_within(offset, data.size(), section.contents.size());
  if (is_held && data.data() != section.contents.data() + offset)
    std::ranges::copy(data, section.contents.data() + offset);
  if (!file.target->set_section_contents(file, section, data, offset))
    return false;
  // Set only after the target succeeds, so a failed first write leaves the layout open.
  file.output_started = true;
  return true;
}

bool oxl_section_fits_file(object_file& file, const section_record& section) {
  // A section without contents reads as zeros, as many as its header likes to claim.
  constexpr uint64_t zeros_for_free = 64 * 1024;
  // Up to 64 KiB of zeros is granted freely. Beyond that the claim may not exceed the file's own
  // length, so a small file whose header claims 4 GiB is refused before a buffer is allocated.
  if (!section.has(CONTENTS | CONTENTS_IN_MEMORY) && section.extent() > zeros_for_free)
    return oxl_file_holds(file, 0, section.extent());
  // Only bytes lying plainly at filepos can be measured: at 0x200 with an extent of 0x100, the
  // file must reach 0x300. Other sections pass unmeasured.
  const bool is_in_file = section.has(CONTENTS) && !section.has(CONTENTS_IN_MEMORY | CONSTRUCTOR) &&
                          section.extent() != 0 && file.target->stores_plain_contents();
  return !is_in_file || oxl_file_holds(file, section.filepos, section.extent());
}

std::optional<byte_vector> oxl_malloc_and_get_section(object_file& file, section_record& section) {
  byte_vector buffer;
  if (!oxl_malloc_and_get_section(file, section, buffer))
    return std::nullopt;
  return buffer;
}

bool oxl_malloc_and_get_section(object_file& file, section_record& section, byte_vector& buffer) {
  if (!oxl_section_fits_file(file, section))
    return false;
  // With rawsize 0x80 and size 0x100, the buffer has 0x100 bytes; the first 0x80 are read and the
  // rest stay zero.
  buffer.assign(std::max(section.size, section.rawsize), 0);
  return oxl_get_section_contents(file, section, mutable_byte_span(buffer).first(section.extent()));
}

}  // namespace marlkit
