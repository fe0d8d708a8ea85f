#include "linker/layout/entry_point.h"

#include "support/ascii.h"

namespace marlkit::vk {

namespace {

constexpr std::string_view entry_section = ".text";

bool warns_of_missing_entry(const link_script& script, const link_info_record& info) {
  const bool needs_no_entry =
      (info.relocatable && !info.gc_sections) || (info.shared && !info.executable);
  return script.entry_symbol && (script.entry_from_cmdline || !needs_no_entry);
}

}  // namespace

std::optional<uint64_t> numeric_entry(std::string_view name) {
  const parsed_number<uint64_t> number = parse_unsigned(name, 0);
  return number.length == name.size() ? std::optional(number.value) : std::nullopt;
}

void set_entry_point(const link_context& link) {
  const link_script& script = link.script;
  const link_info_record& info = link.info();
  if (info.relocatable && info.gc_sections && !script.entry_symbol &&
      script.undefined_symbols.empty())
    link.messages.fatal("%P%F: gc-sections requires either an entry or an undefined symbol\n");

  object_file& output = link.output();
  const std::string_view name = script.entry_symbol.value_or(script.entry_symbol_default);
  const link_hash_entry* entry = info.link_hash->lookup_followed(name);
  if (entry && entry->is_defined() && entry->def_section->output_section) {
    output.start_address = entry->address();
    return;
  }
  if (const std::optional<uint64_t> address = numeric_entry(name)) {
    output.start_address = *address;
    return;
  }

  const section_record* text = oxl_get_section_by_name(output, entry_section);
  if (text)
    output.start_address = text->vma;
  if (!warns_of_missing_entry(script, info))
    return;
  if (text) {
    link.messages.einfo("%P: warning: cannot find entry symbol %s; defaulting to %V\n", name,
                        text->vma);
  } else {
    link.messages.einfo("%P: warning: cannot find entry symbol %s; not setting start address\n",
                        name);
  }
}

}  // namespace marlkit::vk
