#include "linker/layout/common_symbols.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "support/format.h"

namespace marlkit::vk {

namespace {

constexpr unsigned largest_sorted_power = 4;
constexpr size_t name_column_width = 20;

// Alignments above 16 bytes are not told apart; in descending order they even go with 16.
void sort_by_alignment(std::vector<link_hash_entry*>& commons, common_order order) {
  const auto power_up_to = [](unsigned limit) {
    return [limit](const link_hash_entry* entry) {
      return std::min(entry->common_alignment_power, limit);
    };
  };
  if (order == common_order::descending)
    std::ranges::stable_sort(commons, std::greater(), power_up_to(largest_sorted_power));
  else if (order == common_order::ascending)
    std::ranges::stable_sort(commons, std::less(), power_up_to(largest_sorted_power + 1));
}

void print_common(std::string_view name, uint64_t size, const object_file* file,
                  diagnostics& messages) {
  const bool is_wide = size > std::numeric_limits<uint32_t>::max();
  messages.print_column(messages.demangled(name), name_column_width);
  messages.print_text(format(is_wide ? "0x%016lx" : "0x%-16lx", size));
  messages.minfo("%B\n", file);
}

}  // namespace

void allocate_common_symbols(linker_options& options, diagnostics& messages) {
  link_info_record& info = options.link_info;
  if (options.command_line.inhibit_common_definition ||
      (info.relocatable && !options.command_line.force_common_definition))
    return;

  const auto is_common = [](link_hash_entry& entry) {
    return entry.past_warning().state == link_hash_common;
  };
  // Most links have none, and then the walk in table order is not needed.
  if (!info.link_hash->any_entry(is_common))
    return;

  std::vector<link_hash_entry*> commons;
  for (link_hash_entry* entry : info.link_hash->entries()) {
    if (is_common(*entry))
      commons.push_back(&entry->past_warning());
  }
  sort_by_alignment(commons, options.config.sort_common);

  messages.minfo("\nAllocating common symbols\n");
  messages.minfo("Common symbol       size              file\n\n");
  object_file& output = *info.output_file;
  for (link_hash_entry* entry : commons) {
    const uint64_t size = entry->common_size;
    const object_file* file = entry->common_section->owner;
    if (!output.target->define_common_symbol(output, info, *entry))
      messages.fatal("%P%F: Could not define common symbol `%T': %E\n", entry->name);
    if (messages.map_file)
      print_common(entry->name, size, file, messages);
  }
}

}  // namespace marlkit::vk
