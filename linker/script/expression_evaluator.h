// Folds expression trees. A tree is folded again in every pass over the statements; folding an
// assignment defines its symbol or moves the location counter.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "linker/diagnostics.h"
#include "linker/options.h"
#include "linker/script/data_segment.h"
#include "linker/script/expression.h"
#include "linker/script/link_script.h"
#include "support/arena.h"

namespace marlkit::vk {

enum class exp_phase {
  first,       // Scripts are being read: only constants have a value.
  mark,        // A trial layout finds the empty sections; most errors stay silent.
  allocating,  // Addresses are being assigned.
  final,       // Everything has an address.
};

struct exp_value {
  uint64_t value;
  section_record* section;  // The output section that `value` is an offset in, or "*ABS*".
  std::string_view digits = {};

  uint64_t address() const;
};

// Empty while something that the tree needs is not known.
using exp_result = std::optional<exp_value>;

class exp_evaluator {
 public:
  exp_evaluator(link_script& script, linker_options& options, diagnostics& messages)
      : script_(script), options_(options), messages_(messages) {}

  // Folds inside `section`, an output section or "*ABS*". Assignments to "." update `dot`.
  exp_result fold_tree(exp_node& tree, section_record& section, uint64_t& dot);
  exp_result fold_tree_no_dot(exp_node& tree);

  // A null tree gives `fallback`. So does one without a value, but that is fatal when there is a
  // `description`, except in the mark phase.
  uint64_t get_vma(exp_node* tree, uint64_t fallback, std::string_view description);
  int get_value_int(exp_node* tree, int fallback, std::string_view description);
  uint64_t get_abs_int(exp_node* tree, uint64_t fallback, std::string_view description);
  fill_pattern get_fill(exp_node* tree, fill_pattern fallback, std::string_view description);

  // Begins a walk over the statements. DEFINED sees only what this walk has assigned so far.
  void start_iteration() { ++statement_iteration_; }

  // For a walk that only shows the script: DEFINED takes the symbol as assigned from here on.
  void pass_assignment_to(std::string_view name);

  exp_phase phase = exp_phase::first;
  data_segment_state data_segment;

  // Set for the one pass whose addresses are the last word.
  bool report_assertions = false;

  // Set while values are only shown. The link may never have needed a tree, so a mistake in it
  // leaves it without a value and is not reported.
  bool tolerant = false;

 private:
  class folding;

  // The walk in which the script last assigned a symbol; empty when it never did.
  using definition_iteration = std::optional<unsigned>;

  exp_result fold_constant(exp_node* tree, std::string_view description);

  link_script& script_;
  linker_options& options_;
  diagnostics& messages_;
  unsigned statement_iteration_ = 0;
  std::unordered_map<std::string_view, definition_iteration> definedness_;
  arena fills_;
};

}  // namespace marlkit::vk
