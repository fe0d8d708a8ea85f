// Makes expression trees, folding constant parts at once. Texts are copied; the builder owns the
// nodes.
#pragma once

#include <cstdint>
#include <string_view>

#include "linker/diagnostics.h"
#include "linker/script/expression.h"
#include "linker/script/expression_evaluator.h"
#include "support/arena.h"

namespace marlkit::vk {

class exp_builder {
 public:
  exp_builder(exp_evaluator& evaluator, diagnostics& messages)
      : evaluator_(evaluator), messages_(messages) {}

  exp_node* intop(uint64_t value) { return bigintop(value, {}); }
  exp_node* bigintop(uint64_t value, std::string_view digits);
  exp_node* relop(section_record& section, uint64_t offset);
  exp_node* nameop(name_op op, std::string_view name = {});
  exp_node* dot() { return nameop(name_op::symbol, location_counter); }

  exp_node* unop(unary_op op, exp_node* operand);
  exp_node* binop(binary_op op, exp_node* left, exp_node* right);
  exp_node* trinop(exp_node* condition, exp_node* if_true, exp_node* if_false);

  exp_node* assop(std::string_view destination, exp_node* source);
  exp_node* provide(std::string_view destination, exp_node* source,
                    provide_visibility visibility = provide_visibility::visible);
  exp_node* assertion(exp_node* condition, std::string_view message);

 private:
  exp_node* make(const exp_node::content_type& content, script_position position);
  exp_node* folded(exp_node* tree);

  exp_evaluator& evaluator_;
  diagnostics& messages_;
  arena storage_;
};

}  // namespace marlkit::vk
