// One walk over the statements that gives every section its addresses and its size.
#pragma once

#include <cstdint>

#include "linker/script/link_context.h"

namespace marlkit::vk {

enum class sizing_mode {
  trial,     // The layout is not the last word, so regions may overflow.
  relaxing,  // A trial in which each input section is relaxed before it is placed.
  checked,
};

// Whether the section is there when the program runs.
bool needs_memory(const section_record& section);

// Thread-local zeros take no room in the address space; each thread gets a copy elsewhere.
bool occupies_addresses(const section_record& output_section, const link_info_record& info);

class sizing_pass {
 public:
  sizing_pass(const link_context& link, sizing_mode mode) : link_(link), mode_(mode) {}

  // Returns whether a relaxed section asks for another trip.
  bool run();

 private:
  using list_position = script_statement_list::iterator;

  // Where the walk stands inside an output section.
  struct cursor {
    section_record& section() const { return *statement.section; }
    uint64_t offset() const { return dot - statement.section->vma; }

    output_section_statement& statement;
    fill_pattern fill;
    uint64_t dot;
  };

  // Returns the new dot.
  uint64_t size_list(script_statement_list& list, cursor at);
  void size_assignment(script_statement_list& list, list_position& position, cursor& at);
  void note_relro_bound(const assignment_statement& assignment);
  void size_input_section(script_statement_list& list, list_position position, cursor& at);
  void relax(section_record& input);
  void insert_pad(script_statement_list& list, list_position before, uint64_t size,
                  const cursor& at);

  void size_output_section(output_section_statement& statement, uint64_t& dot);
  uint64_t explicit_address(output_section_statement& statement, uint64_t dot);
  uint64_t start_address(output_section_statement& statement, uint64_t dot);
  void choose_region(output_section_statement& statement);
  unsigned word_alignment(const section_record& section) const;
  uint64_t load_address(const output_section_statement& statement, const memory_region& region,
                        uint64_t dot);
  void remember_as_last(const output_section_statement& statement, memory_region& region) const;
  void advance_regions(const output_section_statement& statement, uint64_t dot);
  void os_region_check(const output_section_statement& statement, memory_region& region,
                       const exp_node* address, uint64_t base);

  bool marking() const { return link_.evaluator.phase == exp_phase::mark; }

  link_context link_;
  sizing_mode mode_;
  bool relax_again_ = false;
};

}  // namespace marlkit::vk
