// Collects what the commands of an MRI script say about sections, and turns it into ordinary
// output section statements when the script has been read.
#pragma once

#include <list>
#include <string>
#include <string_view>

#include "linker/diagnostics.h"
#include "linker/script/expression_builder.h"
#include "linker/script/script_builder.h"
#include "support/string_map.h"

namespace marlkit::vk {

class mri_script {
 public:
  mri_script(script_builder& builder, exp_builder& expressions, diagnostics& messages)
      : builder_(builder), expressions_(expressions), messages_(messages) {}

  void order(std::string_view section) { order_.mention(section); }
  void only_load(std::string_view section) { only_load_.mention(section); }
  void output_section(std::string_view name, exp_node* at) { address_.mention(name).value = at; }
  void align(std::string_view name, exp_node* to) { alignment_.mention(name).value = to; }
  void alignmod(std::string_view name, exp_node* to) { subalignment_.mention(name).value = to; }
  void alias(std::string_view output_name, std::string_view input_name);
  void base(exp_node* address) { base_ = address; }
  void load(std::string_view file_name);
  void format(std::string_view name);

  // Only the first call has an effect.
  void draw_tree();

 private:
  struct mentioned {
    std::string name;
    exp_node* value = nullptr;
    std::string_view output_name = {};  // Of an alias.
  };

  // Holds each name once, at the place of its last mention.
  class section_list {
   public:
    mentioned& mention(std::string_view name);
    bool contains(std::string_view name) const { return places_.contains(name); }
    exp_node* value_of(std::string_view name) const;
    const std::list<mentioned>& records() const { return records_; }

   private:
    std::list<mentioned> records_;
    string_map<std::list<mentioned>::iterator> places_;
  };

  void complete_order();
  void draw_section(std::string_view name);
  void take_input_sections(std::string_view name);

  script_builder& builder_;
  exp_builder& expressions_;
  diagnostics& messages_;
  section_list order_;
  section_list only_load_;
  section_list address_;
  section_list alignment_;
  section_list subalignment_;
  section_list alias_;
  exp_node* base_ = nullptr;
  bool done_tree_ = false;
};

}  // namespace marlkit::vk
