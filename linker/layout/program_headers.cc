/*
 * Collects the output sections that belong to each segment the script declares and records both
 * with the output file. Each header gets its own walk through the output section statements, in
 * script order, and a statement without segment names can inherit those of a neighbour. The walks
 * also mark the names that matched, so the check for unknown names has to run after the last
 * header.
 */
#include "linker/layout/program_headers.h"

#include <algorithm>
#include <vector>

#include "objfile/elf/constants.h"
#include "objfile/elf/services.h"

namespace marlkit::vk {

namespace {

using phdr_list = std::vector<phdr_reference>;

// An allocated section that names no segment goes where the last one that named any went, or
// before any has, where the first one will. A collector serves one header.
class segment_collector {
 public:
  explicit segment_collector(const link_context& link) : link_(link) {}

  std::vector<section_record*> sections_of(const phdr_declaration& header) {
    std::vector<section_record*> sections;
    for (output_section_statement& statement : link_.script.output_sections) {
      phdr_list* references = statement.disabled ? nullptr : phdrs_of(statement, header);
      if (!references || !statement.section)
        continue;
      for (phdr_reference& reference : *references) {
        if (reference.name != header.name)
          continue;
        // An inherited list is the neighbour's own, so the mark lands on the statement that wrote
        // the name.
        reference.used = true;
        sections.push_back(statement.section);
      }
    }
    return sections;
  }

 private:
  phdr_list* phdrs_of(output_section_statement& statement, const phdr_declaration& header) {
    // Remembered even if the statement has no section. With `.text :text`, an unnamed allocated
    // `.rodata` and then `.data :data`, the header `text` gets `.text` and `.rodata`, while `data`
    // gets `.data`.
    if (!statement.phdrs.empty()) {
      last_named_ = &statement.phdrs;
      return last_named_;
    }
    const bool is_loaded = statement.type != section_type::noload && statement.section &&
                           statement.section->has(ALLOC);
    // An interpreter segment takes just the sections that name it, without inheritance.
    if (!is_loaded || header.type == PT_INTERP)
      return nullptr;
    if (!last_named_)
      last_named_ = &first_named_after(statement);
    return last_named_;
  }

  phdr_list& first_named_after(const output_section_statement& statement) const {
    const auto end = link_.script.output_sections.end();
    const auto found = std::find_if(statement.place_in_list, end,
                                    [](const auto& later) { return !later.phdrs.empty(); });
    if (found == end)
      link_.messages.fatal("%F%P: no sections assigned to phdrs\n");
    return found->phdrs;
  }

  const link_context& link_;
  phdr_list* last_named_ = nullptr;
};

void report_unknown_phdrs(const link_context& link) {
  for (const output_section_statement& statement : link.script.output_sections) {
    if (statement.disabled || !statement.section)
      continue;
    for (const phdr_reference& reference : statement.phdrs) {
      // `NONE` asks for no segment, so it is no error; unnamed allocated sections after it inherit
      // that as well.
      if (!reference.used && reference.name != "NONE") {
        link.messages.einfo("%X%P: section `%s' assigned to non-existent phdr `%s'\n",
                            statement.name, reference.name);
      }
    }
  }
}

}  // namespace

void record_program_headers(const link_context& link) {
  for (const phdr_declaration& header : link.script.phdrs) {
    elf_segment_entry segment{.p_type = header.type,
                              .includes_filehdr = header.includes_file_header,
                              .includes_phdrs = header.includes_phdrs,
                              .sections = segment_collector(link).sections_of(header)};
    if (header.flags)
      segment.p_flags = link.evaluator.get_vma(header.flags, 0, "phdr flags");
    if (header.at)
      segment.p_paddr = link.evaluator.get_vma(header.at, 0, "phdr load address");
    oxl_record_phdr(link.output(), std::move(segment));
  }
  if (!link.script.phdrs.empty())
    report_unknown_phdrs(link);
}

}  // namespace marlkit::vk
