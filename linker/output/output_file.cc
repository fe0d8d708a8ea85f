/*
 * Settles the output's target, opens the file and prepares the link's hash table and flags. The
 * target name passes through two stages: lang_get_output_target takes it from the scripts, the
 * options or the first object among the inputs, and with_requested_byte_order may then exchange it
 * for one of the wanted byte order. The order of the calls matters: inputs are compared with the
 * output name before create_output opens that file, and the output is entered in the link info
 * before create_hash_table, which reads it from there.
 */
#include "linker/output/output_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "objfile/core/error.h"
#include "objfile/core/target_choice.h"
#include "objfile/elf/services.h"
#include "support/ascii.h"
#include "support/files.h"

namespace marlkit::vk {

namespace {

// Lifts two names that agree in full above names that share a prefix. A prefix of the replaced
// name is at most as long as that name, so ten times the length beats it.
constexpr size_t equal_name_weight = 10;

// These know no processor, so they never stand in for another target.
constexpr std::array<std::string_view, 4> generic_targets = {"elf32-big", "elf64-big",
                                                             "elf32-little", "elf64-little"};

// Lower-cases first, then cuts the first occurrence of each word, so "elf32-bigarm" and
// "elf32-littlearm" both become "elf32-arm".
std::string without_byte_order(std::string_view target_name) {
  std::string name = lower_case(target_name);
  for (const std::string_view word : {"big", "little"}) {
    if (const size_t start = name.find(word); start != std::string::npos)
      name.erase(start, word.size());
  }
  return name;
}

// Keeps the best-scoring registered target of the wanted order and of the same flavour. The
// comparison is strict, so the earlier registered target wins a tie. The result is null when no
// target qualifies.
const target_vector* closest_target_match(const target_vector& replaced, byte_order order) {
  const target_vector* winner = nullptr;
  for (const target_vector* candidate : oxl_registered_targets()) {
    if (candidate->data_order != order || candidate->flavour != replaced.flavour ||
        std::ranges::count(generic_targets, candidate->name) != 0)
      continue;
    if (!winner ||
        name_compare(candidate->name, replaced.name) > name_compare(winner->name, replaced.name))
      winner = candidate;
  }
  return winner;
}

// -EB and -EL turn the target into its twin of that byte order.
std::string_view with_requested_byte_order(std::string_view name, const link_context& link) {
  const endian_choice choice = link.options.command_line.input_endian;
  if (choice == endian_choice::unset)
    return name;
  const byte_order order = choice == endian_choice::big ? byte_order::big : byte_order::little;
  // A name that matches no registered target goes back unchanged, and opening the output then
  // decides whether it is accepted.
  const target_vector* target =
      oxl_search_for_target([name](const target_vector& known) { return known.name == name; });
  if (!target || target->data_order == order)
    return name;

  const target_vector* twin = target->alternative_target();
  // The target's own alternative is preferred to a match by name, but it may be absent or have
  // another order, so both are tested.
  if (twin && twin->data_order == order)
    return twin->name;
  if (const target_vector* closest = closest_target_match(*target, order))
    return closest->name;
  // With no candidate left the link goes on in the original target, whose byte order is not the
  // one asked for.
  link.messages.einfo(
      "%P: warning: could not find any targets that match endianness requirement\n");
  return name;
}

// Archives are passed over, as are inputs that are not objects.
std::optional<std::string_view> first_input_object_target(const link_context& link,
                                                          file_search& search) {
  for (input_file_statement& input : link.script.input_file_chain) {
    if (!input.real)
      continue;
    if (const target_vector* target = search.object_target(input))
      return target->name;
  }
  return std::nullopt;
}

// A format that nothing names follows the inputs, so that big-endian objects make a big-endian
// program.
std::string_view lang_get_output_target(const link_context& link, file_search& search) {
  // A format that the scripts have set outranks TARGET statements and inputs.
  if (link.script.output_target)
    return *link.script.output_target;
  // The output statement is the last of the tree, so the last TARGET is in force there.
  std::string_view current_target = link.options.default_target;
  // Each TARGET overwrites the one before, which leaves the last.
  link.script.for_each<target_statement>(
      [&](const target_statement& statement) { current_target = statement.target; });
  // The names are compared, so a TARGET that repeats the default counts as no choice, and the
  // inputs may still decide.
  if (current_target != link.options.default_target)
    return current_target;
  return first_input_object_target(link, search).value_or(link.options.default_target);
}

}  // namespace

// The message needs one %s, which receives the name of the input at risk.
void refuse_to_overwrite_inputs(const std::string& written_name, const char* message,
                                const link_context& link, file_search& search) {
  const written_file written(written_name);
  const auto check = [&](const std::string& input_name) {
    if (written.would_overwrite(input_name))
      link.messages.fatal(message, input_name);
  };
  for (input_file_statement& input : link.script.input_file_chain) {
    if (!input.real)
      continue;
    // An input that is searched for has no settled path yet, so each name that the search could
    // try is compared.
    if (!input.search)
      check(input.file_name);
    else
      std::ranges::for_each(search.candidate_names(input), check);
  }
  // Files named in section patterns need the same check. A pattern that does not name a single
  // file is passed over.
  link.script.for_each<wild_statement>([&](const wild_statement& wild) {
    if (wild.names_one_file(link.info().path_separator))
      check(wild.file_pattern->text());
  });
}

namespace {

// The caller owns the returned file. The format is set before the architecture, and a failure in
// any step is fatal.
unique_object_file create_output(const std::string& name, std::string_view target,
                                 const link_context& link) {
  linker_options& options = link.options;
  unique_object_file output = oxl_openw(name, target);
  // An unknown target is told apart from other failures, so that the message blames the target and
  // not the file name.
  if (!output && oxl_get_error() == library_error::invalid_target)
    link.messages.fatal("%P%F: target %s not found\n", target);
  if (!output)
    link.messages.fatal("%P%F: cannot open output file %s: %E\n", name);
  // Set once the file has been opened, so a run that could not open it does not ask for its
  // deletion.
  options.delete_output_file_on_failure = true;

  if (!oxl_set_format(*output, object_format::object))
    link.messages.fatal("%P%F:%s: can not make object file: %E\n", name);
  if (!oxl_set_arch_mach(*output, options.output_architecture, options.output_machine))
    link.messages.fatal("%P%F:%s: can not set architecture: %E\n", name);
  return output;
}

// The processor's own ELF target links an image, which then holds the same bytes at the same
// addresses as the ELF executable that is debugged in its place.
void create_hash_table(const link_context& link) {
  link_info_record& info = link.info();
  object_file& output = *info.output_file;
  info.linking_target = output.target;
  info.link_hash = output.target->link_hash_table_create(output);
  if (!info.link_hash)
    link.messages.fatal("%P%F: can not create hash table: %E\n");

  // The target and its table are replaced as a pair, because vkwrite calls final_link on
  // linking_target with this link info. A relocatable link keeps the output's own target, ELF or
  // not.
  if (!output.is_elf() && !info.relocatable) {
    info.linking_target = &oxl_default_target();
    info.link_hash = info.linking_target->link_hash_table_create(output);
  }
}

object_flags requested_file_flags(const linker_options& options) {
  object_flags flags = 0;
  // A relocatable output is not marked for demand paging, even when the configuration asks for it.
  if (options.config.demand_paged && !options.link_info.relocatable)
    flags |= D_PAGED;
  if (options.config.text_read_only)
    flags |= WP_TEXT;
  if (options.link_info.traditional_format)
    flags |= TRADITIONAL_FORMAT;
  return flags;
}

}  // namespace

size_t name_compare(std::string_view first, std::string_view second) {
  const std::string a = without_byte_order(first);
  const std::string b = without_byte_order(second);
  // "elf32-bigarm" and "elf32-littlearm" agree on the nine characters of "elf32-arm" and score 90.
  if (a == b)
    return a.size() * equal_name_weight;
  // Otherwise the score is the length of the common prefix: "elf32-arm" and "elf32-avr" share
  // "elf32-a" and score 7.
  return static_cast<size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

// The output must be entered in the link info already, since it is asked first.
byte_order program_byte_order(const linker_options& options) {
  const link_info_record& info = options.link_info;
  if (info.output_file->data_order() != byte_order::unknown)
    return info.output_file->data_order();
  switch (options.command_line.input_endian) {
    case endian_choice::little: return byte_order::little;
    case endian_choice::big: return byte_order::big;
    case endian_choice::unset: break;
  }
  for (const object_file* input : info.input_files) {
    if (input->data_order() != byte_order::unknown)
      return input->data_order();
  }
  // Big-endian is the last resort, when neither the output, the options nor any input gives an
  // order.
  return byte_order::big;
}

unique_object_file vklang_open_output(const link_context& link, file_search& search) {
  link_script& script = link.script;
  std::string name;
  // A later output statement replaces the name of an earlier one.
  script.for_each<output_statement>([&](auto& statement) { name = statement.name; });
  // The choice is stored in the script, where the OUTPUT line of the map also finds it.
  script.output_target = with_requested_byte_order(lang_get_output_target(link, search), link);

  // Opening the output empties it, and no input has been read yet.
  refuse_to_overwrite_inputs(name, "%P%F: input file %s is also the output file\n", link, search);
  unique_object_file output = create_output(name, *script.output_target, link);

  // The link info holds a plain pointer, so the returned owner has to outlive each use of it.
  link.info().output_file = output.get();
  create_hash_table(link);
  oxl_set_gp_size(*output, link.options.g_switch_value);
  // The three flags are cleared before the requested ones are added, so that none set when the
  // file was opened survives unasked.
  output->file_flags &= ~(D_PAGED | WP_TEXT | TRADITIONAL_FORMAT);
  output->file_flags |= requested_file_flags(link.options);
  return output;
}

}  // namespace marlkit::vk
