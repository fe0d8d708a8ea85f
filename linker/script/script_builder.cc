#include "linker/script/script_builder.h"

#include <algorithm>
#include <string>

#include "linker/script/script_symbols.h"
#include "objfile/elf/constants.h"
#include "support/ascii.h"
#include "support/catalogue.h"

namespace marlkit::vk {

namespace {

// The tree is walked recursively.
constexpr size_t max_group_depth = 1000;

}  // namespace

script_builder::script_builder(link_script& script, exp_builder& expressions,
                               exp_evaluator& evaluator, linker_options& options,
                               diagnostics& messages)
    : script_(script),
      expressions_(expressions),
      evaluator_(evaluator),
      options_(options),
      messages_(messages),
      lists_{&script.statement_list} {
  add_input_file("", input_file_kind::marker);
  script_.has_input_file = false;
  lookup_output_section(absolute_section().name).section = &absolute_section();
}

template <typename Record>
Record& script_builder::append(Record record) {
  Record* stored = script_.storage.make<Record>(std::move(record));
  current_list().emplace_back(stored);
  return *stored;
}

void script_builder::pop_stat_ptr() {
  if (lists_.size() == 1)
    messages_.vk_abort();
  lists_.pop_back();
}

void script_builder::add_assignment(exp_node* expression) {
  append(assignment_statement{expression});
}

void script_builder::add_object_symbols() {
  append(object_symbols_statement{});
}

void script_builder::add_constructors() {
  append(constructors_statement{});
}

void script_builder::add_sorted_constructors() {
  script_.constructors_sorted = true;
  add_constructors();
}

void script_builder::add_fill(fill_pattern fill) {
  append(fill_statement{fill});
}

void script_builder::add_data(data_kind kind, exp_node* expression) {
  append(data_statement{kind, expression});
}

void script_builder::add_reloc(reloc_code code, const reloc_kind& kind, section_record* section,
                               std::optional<std::string_view> name, exp_node* addend) {
  if (name)
    name = copy(*name);
  append(reloc_statement{code, &kind, section, name, addend});
}

void script_builder::add_target(std::string_view name) {
  append(target_statement{copy(name)});
}

void script_builder::add_insert(std::string_view section_name, insert_side side) {
  append(insert_statement{copy(section_name), side});
}

void script_builder::section_start(std::string_view section_name, exp_node* address,
                                   const segment_start* segment) {
  append(address_statement{copy(section_name), address, segment});
}

void script_builder::add_wild(std::optional<wildcard_spec> file,
                              std::vector<wildcard_spec> sections, keep_mode keep) {
  wild_statement& wild = append(wild_statement{});
  wild.section_specs = std::move(sections);
  wild.keep = keep;
  if (!file)
    return;

  wild.file_names_sorted = file->sort == sort_kind::by_name;
  if (!file->name.has_wildcards())
    script_.has_input_file = true;
  if (file->name.text() != "*")
    wild.file_pattern = std::move(file->name);
}

void script_builder::add_output_statement() {
  append(output_statement{copy(options_.output_filename)});
}

void script_builder::enter_group() {
  if (lists_.size() > max_group_depth)
    messages_.fatal("%P%F: %s\n", tr("memory exhausted"));
  push_stat_ptr(append(group_statement{}).children);
}

input_file_statement& script_builder::new_afile(std::string_view name, input_file_kind kind,
                                                std::optional<std::string_view> target) {
  // -l:NAME names the file itself.
  if (kind == input_file_kind::library && name.size() > 1 && name.front() == ':') {
    kind = input_file_kind::search_file;
    name.remove_prefix(1);
  }

  const bool is_library = kind == input_file_kind::library;
  const std::string local_name = (is_library ? "-l" : "") + std::string(name);
  input_file_statement& input = script_.make_input_file(name, local_name);
  if (target)
    input.target = copy(*target);
  input.is_library = is_library;
  input.just_symbols = kind == input_file_kind::just_symbols;
  input.real = kind != input_file_kind::marker && kind != input_file_kind::fake;
  input.search =
      is_library || kind == input_file_kind::marker || kind == input_file_kind::search_file;
  input.sysrooted = kind == input_file_kind::search_file && sysrooted_script;
  input.dynamic = options_.config.dynamic_link;
  input.add_DT_NEEDED_for_dynamic = options_.add_DT_NEEDED_for_dynamic;
  input.add_DT_NEEDED_for_regular = options_.add_DT_NEEDED_for_regular;
  input.whole_archive = options_.whole_archive;
  script_.has_input_file = true;
  return input;
}

input_file_statement& script_builder::add_input_file(std::string_view name, input_file_kind kind,
                                                     std::optional<std::string_view> target) {
  input_file_statement& input = new_afile(name, kind, target);
  current_list().emplace_back(&input);
  return input;
}

void script_builder::startup(std::string_view file_name) {
  if (had_startup_file_)
    messages_.fatal("%P%F: multiple STARTUP files\n");
  had_startup_file_ = true;
  script_.name_first_file(file_name).real = true;
}

void script_builder::new_phdr(phdr_declaration header, exp_node* type) {
  header.name = copy(header.name);
  header.type = static_cast<uint64_t>(evaluator_.get_value_int(type, 0, "program header type"));

  const auto loads_headers = [](const phdr_declaration& phdr) {
    return phdr.type == PT_LOAD && (phdr.includes_file_header || phdr.includes_phdrs);
  };
  const auto loads_no_headers = [&](const phdr_declaration& phdr) {
    return phdr.type == PT_LOAD && !loads_headers(phdr);
  };
  if (loads_headers(header) && std::ranges::any_of(script_.phdrs, loads_no_headers)) {
    messages_.einfo(
        "%X%P:%S: PHDRS and FILEHDR are not supported when prior PT_LOAD headers lack them\n");
  }
  script_.phdrs.push_back(header);
}

void script_builder::add_output(std::string_view name, setting_source source) {
  if (had_output_filename_ && source == setting_source::script)
    return;
  // A script loaded as an input comes too late to rename the output, whose name tells a failed
  // link which file to remove.
  if (options_.link_info.output_file)
    return;
  options_.output_filename = name;
  had_output_filename_ = true;
}

void script_builder::add_output_format(std::string_view name,
                                       std::optional<std::string_view> big_endian,
                                       std::optional<std::string_view> little_endian,
                                       setting_source source) {
  if (script_.output_target && source == setting_source::script)
    return;
  const endian_choice endian = options_.command_line.input_endian;
  if (endian == endian_choice::big)
    name = big_endian.value_or(name);
  else if (endian == endian_choice::little)
    name = little_endian.value_or(name);
  script_.output_target = copy(name);
}

void script_builder::add_entry(std::string_view name, setting_source source) {
  if (script_.entry_from_cmdline && source == setting_source::script)
    return;
  script_.entry_symbol = copy(name);
  script_.entry_from_cmdline = source == setting_source::command_line;
}

void script_builder::default_entry(std::string_view name) {
  script_.entry_symbol_default = copy(name);
}

void script_builder::add_undef(std::string_view name) {
  script_.undefined_symbols.push_front(copy(name));
  if (options_.link_info.link_hash)
    insert_undefined(*options_.link_info.link_hash, name);
}

void script_builder::add_map(std::string_view letters) {
  if (contains(letters, 'F'))
    script_.map_option_f = true;
}

void script_builder::add_nocrossref(const std::vector<std::string_view>& section_names) {
  nocrossref_group& group = script_.nocrossref_list.emplace_front();
  for (const std::string_view name : section_names)
    group.push_back(copy(name));
  options_.link_info.notice_all = true;
}

void script_builder::add_unique(std::string_view pattern) {
  if (std::ranges::count(script_.unique_sections, pattern, &name_pattern::text) == 0)
    script_.unique_sections.emplace_back(pattern);
}

}  // namespace marlkit::vk
