// All directives by name. Several tables are merged into it, and the first to claim a name wins.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assembler/diagnostics.h"

namespace marlkit::qs {

// In MRI mode, byte data of odd length is padded before the next statement, unless that may
// stand at any address.
enum class address_need : uint8_t { even, any };

// A handler starts with the cursor on its operands and leaves it behind the end of the statement.
struct pseudo_op_entry {
  std::string_view name;  // in lower case, without the dot
  std::function<void()> handler;
  address_need needs = address_need::even;
};

using pseudo_op_rows = std::vector<pseudo_op_entry>;

class directive_table {
 public:
  // The back end's rows come first and must all be new.
  void insert_target_rows(pseudo_op_rows rows, diagnostics& diag);
  void pop_insert(pseudo_op_rows rows);

  const pseudo_op_entry* find(std::string_view name) const {
    auto found = po_hash_.find(name);
    return found == po_hash_.end() ? nullptr : &found->second;
  }

 private:
  bool insert(pseudo_op_entry& row);

  std::unordered_map<std::string_view, pseudo_op_entry> po_hash_;
};

}  // namespace marlkit::qs
