// The regions that MEMORY declares, and the list that owns them.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "linker/diagnostics.h"
#include "objfile/core/section.h"

namespace marlkit::vk {

struct output_section_statement;

// Stands for no particular region.
inline constexpr std::string_view default_region_name = "*default*";

struct memory_region {
  bool is_default() const { return name == default_region_name; }

  std::string name;
  std::vector<std::string> aliases = {};
  uint64_t origin = 0;
  uint64_t length = std::numeric_limits<uint64_t>::max();
  uint64_t current = 0;

  // A section without a load address of its own follows this one's.
  const output_section_statement* last_section = nullptr;

  // Section flags that draw a section into the region, and those that keep it out.
  section_flags flags = 0;
  section_flags not_flags = 0;

  bool had_full_message = false;
};

enum class attribute_sense { wanted, negated };

class memory_region_list {
 public:
  explicit memory_region_list(diagnostics& messages) : messages_(messages) {}

  // By name or alias.
  memory_region* find(std::string_view name);

  // For a MEMORY line; warns when the region exists.
  memory_region& declare(std::string_view name);

  // For a use of the name; an unknown region is made after a warning.
  memory_region& lookup(std::string_view name);
  memory_region& default_region() { return lookup(default_region_name); }

  void add_alias(std::string_view alias, std::string_view region_name);
  void set_flags(memory_region& region, std::string_view letters, attribute_sense sense);

  // The first region whose attributes suit a section, else the default region.
  memory_region& choose_for(section_flags flags);
  bool has_declared_regions() const;

  // In order of creation.
  auto begin() { return regions_.begin(); }
  auto end() { return regions_.end(); }
  auto begin() const { return regions_.begin(); }
  auto end() const { return regions_.end(); }

 private:
  memory_region& create(std::string_view name);

  diagnostics& messages_;
  std::deque<memory_region> regions_;
};

}  // namespace marlkit::vk
