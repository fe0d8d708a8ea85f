#include "linker/driver/link_callbacks.h"

#include <utility>
#include <variant>
#include <vector>

#include "support/catalogue.h"

namespace marlkit::vk {
namespace {

constexpr unsigned max_undefined_in_a_row = 5;
constexpr unsigned max_overflow_reports = 10;
constexpr size_t archive_member_column_width = 30;

// One line for the file of the later symbol, one for that of the earlier.
struct common_warning {
  const char* later;
  const char* earlier;
};

common_warning warning_about(const common_rival& first, const common_rival& second) {
  if (second.state != link_hash_common)
    return {"%B: warning: definition of `%T' overriding common\n", "%B: warning: common is here\n"};
  if (first.state != link_hash_common)
    return {"%B: warning: common of `%T' overridden by definition\n",
            "%B: warning: defined here\n"};
  if (first.size > second.size)
    return {"%B: warning: common of `%T' overridden by larger common\n",
            "%B: warning: larger common is here\n"};
  if (first.size < second.size)
    return {"%B: warning: common of `%T' overriding smaller common\n",
            "%B: warning: smaller common is here\n"};
  return {"%B: warning: multiple common of `%T'\n", "%B: warning: previous common is here\n"};
}

// The four forms of one message about an undefined symbol: an error or a warning, at a place in a
// section or against a whole file.
struct undefined_texts {
  const char* error_at_offset;
  const char* warning_at_offset;
  const char* error_in_file;
  const char* warning_in_file;
};

constexpr undefined_texts undefined_reference = {
    .error_at_offset = "%X%C: undefined reference to `%T'\n",
    .warning_at_offset = "%C: warning: undefined reference to `%T'\n",
    .error_in_file = "%X%B: undefined reference to `%T'\n",
    .warning_in_file = "%B: warning: undefined reference to `%T'\n",
};

// Closes a run of messages about one symbol, so it gives its place without a function heading.
constexpr undefined_texts more_undefined_references = {
    .error_at_offset = "%X%D: more undefined references to `%T' follow\n",
    .warning_at_offset = "%D: warning: more undefined references to `%T' follow\n",
    .error_in_file = "%X%B: more undefined references to `%T' follow\n",
    .warning_in_file = "%B: warning: more undefined references to `%T' follow\n",
};

void report_undefined(diagnostics& messages, const undefined_texts& texts, std::string_view name,
                      const link_site& site, bool is_error) {
  if (site.section) {
    messages.einfo(is_error ? texts.error_at_offset : texts.warning_at_offset, site.file,
                   site.section, site.offset, name);
  } else {
    messages.einfo(is_error ? texts.error_in_file : texts.warning_in_file, site.file, name);
  }
}

bool is_discarded(const section_record* section) {
  return section && !section->is_absolute() && section->output_section &&
         section->output_section->is_absolute();
}

// The linker will define the set, so it stays off the list of symbols sought in archives.
void mark_referenced(link_hash_entry& set, object_file* file) {
  if (set.state == link_hash_new) {
    set.state = link_hash_undefined;
    set.undef_file = file;
  }
}

}  // namespace

link_callbacks::link_callbacks(const link_script& script, input_loader& loader,
                               constructor_sets& sets, cref_table& references,
                               linker_options& options, diagnostics& messages)
    : script_(script),
      loader_(loader),
      sets_(sets),
      references_(references),
      options_(options),
      messages_(messages) {
  options_.link_info.callbacks = this;
}

bool link_callbacks::add_archive_element(object_file& member, std::string_view symbol) {
  const input_file_statement& input = loader_.add_archive_member(member);
  if (messages_.map_file)
    map_archive_element(member, symbol);
  if (options_.trace_files || options_.trace_file_tries)
    messages_.info_msg("%I\n", input.label());
  return true;
}

void link_callbacks::map_archive_element(const object_file& member, std::string_view symbol) {
  if (!std::exchange(map_heading_printed_, true))
    messages_.minfo("Archive member included because of file (symbol)\n\n");
  messages_.print_column(display_name(member), archive_member_column_width);
  const link_hash_entry* entry = options_.link_info.link_hash->lookup_followed(symbol);
  if (entry && entry->file())
    messages_.minfo("%B ", entry->file());
  if (entry)
    messages_.minfo("(%T)\n", entry->name);
  else
    messages_.minfo("(%s)\n", symbol);
}

bool link_callbacks::multiple_definition(std::string_view name, const link_site& first,
                                         const link_site& second) {
  if (is_discarded(first.section) || is_discarded(second.section))
    return true;
  messages_.einfo("%X%C: multiple definition of `%T'\n", second.file, second.section, second.offset,
                  name);
  if (first.file)
    messages_.einfo("%D: first defined here\n", first.file, first.section, first.offset);
  if (options_.command_line.relaxation == tristate::on) {
    messages_.einfo("%P: Disabling relaxation: it will not work with multiple definitions\n");
    options_.command_line.relaxation = tristate::unset;
  }
  return true;
}

bool link_callbacks::multiple_common(std::string_view name, const common_rival& first,
                                     const common_rival& second) {
  if (!options_.config.warn_common)
    return true;
  if (first.state != link_hash_common && second.state != link_hash_common)
    messages_.info_assert();
  common_warning warning = warning_about(first, second);
  messages_.einfo(warning.later, second.file, name);
  if (first.file)
    messages_.einfo(warning.earlier, first.file);
  return true;
}

bool link_callbacks::wants_set_element(std::string_view name) {
  if (options_.config.warn_constructors)
    messages_.einfo("%P: warning: global constructor %s used\n", name);
  return options_.config.build_constructors;
}

bool link_callbacks::add_to_set(link_hash_entry& set, reloc_code code, const link_site& element) {
  if (wants_set_element(set.name)) {
    sets_.add_set_entry(set, code, std::nullopt, *element.section, element.offset);
    mark_referenced(set, element.file);
  }
  return true;
}

bool link_callbacks::constructor_callback(bool is_constructor, std::string_view name,
                                          const link_site& site) {
  if (!wants_set_element(name))
    return true;
  link_info_record& link = options_.link_info;
  if (!oxl_reloc_type_lookup(*link.output_file, OXL_RELOC_CTOR) &&
      (link.relocatable || !oxl_reloc_type_lookup(*site.file, OXL_RELOC_CTOR)))
    messages_.fatal("%P%F: OXL backend error: OXL_RELOC_CTOR unsupported\n");

  std::string set_name = is_constructor ? "__CTOR_LIST__" : "__DTOR_LIST__";
  if (char leading = site.file->target->symbol_leading_char)
    set_name.insert(0, 1, leading);
  link_hash_entry& set = link.link_hash->lookup_or_create(set_name).followed();
  mark_referenced(set, site.file);
  sets_.add_set_entry(set, OXL_RELOC_CTOR, name, *site.section, site.offset);
  return true;
}

bool link_callbacks::warning_callback(std::string_view text, std::string_view symbol,
                                      const link_site& site) {
  if (!options_.config.warn_multiple_gp && text == "using multiple gp values")
    return true;
  link_site place = site;
  if (!site.section && site.file && !symbol.empty())
    place = find_use(*site.file, symbol);
  if (place.section)
    messages_.einfo("%C: %s%s\n", place.file, place.section, place.offset, tr("warning: "), text);
  else if (place.file)
    messages_.einfo("%B: %s%s\n", place.file, tr("warning: "), text);
  else
    messages_.einfo("%P: %s%s\n", tr("warning: "), text);
  return true;
}

// The file's first relocation against the symbol; just the file when there is none.
link_site link_callbacks::find_use(object_file& file, std::string_view symbol) {
  for (section_record& section : file.sections) {
    for (const reloc_record& reloc : messages_.relocs_of(file, section)) {
      if (reloc.symbol && reloc.symbol->name == symbol)
        return {&file, &section, reloc.address};
    }
  }
  return {.file = &file};
}

bool link_callbacks::undefined_symbol(std::string_view name, const link_site& site, bool is_error) {
  if (options_.config.warn_once && !undefined_reported_.emplace(name).second)
    return true;
  undefined_repeats_ = last_undefined_ == name ? undefined_repeats_ + 1 : 0;
  last_undefined_ = name;
  if (undefined_repeats_ < max_undefined_in_a_row)
    report_undefined(messages_, undefined_reference, name, site, is_error);
  else if (undefined_repeats_ == max_undefined_in_a_row)
    report_undefined(messages_, more_undefined_references, name, site, is_error);
  else if (is_error)
    messages_.einfo("%X");
  return true;
}

bool link_callbacks::reloc_overflow(link_hash_entry* entry, std::string_view name,
                                    std::string_view reloc_name, int64_t addend,
                                    const link_site& site) {
  if (overflows_seen_ > max_overflow_reports)
    return true;
  messages_.einfo("%X%C:", site.file, site.section, site.offset);
  if (!options_.report_every_overflow && ++overflows_seen_ > max_overflow_reports) {
    messages_.einfo(" additional relocation overflows omitted from the output\n");
    return true;
  }
  report_overflow_target(entry, name, reloc_name);
  if (addend != 0)
    messages_.einfo("+%v", addend);
  messages_.einfo("\n");
  return true;
}

void link_callbacks::report_overflow_target(link_hash_entry* entry, std::string_view name,
                                            std::string_view reloc_name) {
  if (!entry) {
    messages_.einfo(" relocation truncated to fit: %s against `%T'", reloc_name, name);
    return;
  }
  const link_hash_entry& symbol = entry->followed();
  if (symbol.is_undefined()) {
    messages_.einfo(" relocation truncated to fit: %s against undefined symbol `%T'", reloc_name,
                    symbol.name);
  } else if (symbol.is_defined()) {
    const section_record& section = *symbol.def_section;
    messages_.einfo(
        " relocation truncated to fit: %s against symbol `%T' defined in %A section in %B",
        reloc_name, symbol.name, section,
        section.is_absolute() ? options_.link_info.output_file : section.owner);
  } else {
    messages_.vk_abort();
  }
}

bool link_callbacks::reloc_dangerous(std::string_view message, const link_site& site) {
  messages_.einfo("%X%C: dangerous relocation: %s\n", site.file, site.section, site.offset,
                  message);
  return true;
}

bool link_callbacks::unattached_reloc(std::string_view name, const link_site& site) {
  messages_.einfo("%X%C: reloc refers to symbol `%T' which is not being output\n", site.file,
                  site.section, site.offset, name);
  return true;
}

bool link_callbacks::notice(std::string_view name, const link_site& site) {
  const link_info_record& link = options_.link_info;
  if (!link.notice_all || link.notice_hash.contains(name)) {
    messages_.einfo(
        site.section->is_undefined() ? "%B: reference to %s\n" : "%B: definition of %s\n",
        site.file, name);
  }
  if (options_.command_line.cref || !script_.nocrossref_list.empty())
    references_.add_cref(name, site.file, *site.section);
  return true;
}

void link_callbacks::notices_coming(std::span<const std::string_view> names) {
  if (options_.command_line.cref || !script_.nocrossref_list.empty())
    references_.ask_for_entries(names);
}

bool link_callbacks::override_segment_assignment(object_file&, section_record& current,
                                                 section_record& previous, bool new_segment) {
  return script_.override_segment_assignment(&current, &previous, new_segment);
}

void link_callbacks::einfo(const char* message, std::initializer_list<link_message_arg> arguments) {
  std::vector<message_arg> converted;
  for (const link_message_arg& argument : arguments)
    std::visit([&](const auto& value) { converted.emplace_back(value); }, argument);
  messages_.vfinfo(stderr, message, converted, message_weight::warning);
}

}  // namespace marlkit::vk
