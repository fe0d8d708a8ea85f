/*
 * Adapts the linker to RX: it takes the extra command-line options, picks the built-in script and
 * steps in at several points of the link. The later steps read what handle_option has stored in
 * the link settings and in no_flag_mismatch_warnings_. Once the inputs are open, after_open adds
 * the build ID note and the frame header; before_allocation records script symbols and empties
 * warning sections; after_allocation repeats relaxation and segment mapping until the size of the
 * program headers settles.
 */
#include "linker/emulation/rx_emulation.h"

#include <algorithm>

#include "linker/emulation/build_id.h"
#include "linker/layout/section_layout.h"
#include "linker/output_arch.h"
#include "linker/script/built_in_scripts.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link.h"
#include "objfile/elf/write/segment_map.h"
#include "objfile/rx/vector/rx_target.h"
#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::vk {

namespace {

// The code of -P is the letter itself, so the short option and --depaudit reach the same case in
// handle_option.
enum option_code {
  option_depaudit = 'P',
  option_build_id = first_emulation_option_code,
  option_audit,
  option_no_flag_mismatch_warnings,
};

constexpr long_option rx_long_options[] = {
    {"build-id", argument_kind::optional, option_build_id},
    {"audit", argument_kind::required, option_audit},
    {"depaudit", argument_kind::required, option_depaudit},
    {"no-flag-mismatch-warnings", argument_kind::none, option_no_flag_mismatch_warnings},
};

constexpr uint64_t bind_now_flag = 8;

// A terminator and its padding: no frame is described in so little.
constexpr uint64_t empty_eh_frame_size = 8;
constexpr unsigned eh_frame_hdr_alignment_power = 2;

// From this round on the program headers may only grow, so that their size cannot oscillate.
constexpr int first_growing_round = 5;
constexpr int max_layout_rounds = 10;

// The order of the tests is the precedence: a relocatable link ignores the later settings, and
// writable text wins over missing demand paging. The last choice needs both relro and the bind-now
// bit, so dt_flags of 8 without relro still gives combreloc.
script_variant choose_script(const linker_options& options) {
  const link_info_record& info = options.link_info;
  const vk_config& config = options.config;
  if (info.relocatable)
    return config.build_constructors ? script_variant::constructors : script_variant::relocatable;
  if (!config.text_read_only)
    return script_variant::omagic;
  if (!config.demand_paged)
    return script_variant::nmagic;
  if (!info.combine_relocs)
    return script_variant::plain;
  const bool binds_now = info.relro && (info.dt_flags & bind_now_flag) != 0;
  return binds_now ? script_variant::combreloc_now_relro : script_variant::combreloc;
}

// A section of exactly 8 bytes does not count, and neither does one that has been discarded.
bool has_frame_descriptions(const object_file* file) {
  const section_record* frames = oxl_get_section_by_name(*file, ".eh_frame");
  return frames && frames->size > empty_eh_frame_size && !frames->is_discarded();
}

assignment_kind kind_of(const exp_assignment& assignment) {
  if (assignment.form == assignment_form::plain)
    return assignment_kind::plain;
  return assignment.visibility == provide_visibility::hidden ? assignment_kind::provide_hidden
                                                             : assignment_kind::provide;
}

}  // namespace

void rx_emulation::list_options(FILE* stream) {
  put_to(stream, tr("  --build-id[=STYLE]          Generate build ID note\n"));
  put_to(stream, tr("  --audit=AUDITLIB            Specify a library to use for auditing\n"));
  put_to(stream, tr("  -P AUDITLIB, --depaudit=AUDITLIB\n"
                    "                              Specify a library to use for auditing "
                    "dependencies\n"));
  put_to(stream, tr("  --no-flag-mismatch-warnings Don't warn about objects with incompatible"
                    "                                endian or dsp settings\n"));
}

std::span<const long_option> rx_emulation::long_options() const {
  return rx_long_options;
}

bool rx_emulation::handle_option(const parsed_option& option) {
  const char separator = link_.options.config.rpath_separator;
  switch (option.code) {
    case option_audit: append_to_separated_string(audit_, *option.argument, separator); return true;
    case option_depaudit:
      append_to_separated_string(depaudit_, *option.argument, separator);
      return true;
    case option_no_flag_mismatch_warnings: no_flag_mismatch_warnings_ = true; return true;
    case option_build_id:
      // A bare --build-id means "sha1". With --build-id=none the style is set to "none" and then
      // cleared, which also cancels a style from an earlier option.
      link_.info().build_id_style = option.argument.value_or("sha1");
      if (option.argument == "none")
        link_.info().build_id_style.reset();
      return true;
    default: return false;
  }
}

std::string rx_emulation::get_script() const {
  return built_in_script(choose_script(link_.options));
}

void rx_emulation::before_parse() {
  vkfile_set_output_arch(link_.options, link_.messages, "rx", architecture::rx);
  link_.options.config.dynamic_link = true;
  link_.options.config.shared_supported = false;
}

void rx_emulation::create_output_section_statements() {
  oxl_elf32_rx_set_target_flags(no_flag_mismatch_warnings_);
}

// A real shared object is refused later, when its symbols are added.
bool rx_emulation::open_dynamic_archive(std::string_view infix, const search_directory& directory,
                                        input_file_statement& input) {
  if (!input.is_library)
    return false;
  const std::string candidate = format("%s/lib%s%s.so", directory.name, input.file_name, infix);
  if (!search_.try_open_oxl(candidate, input))
    return false;
  // The name changes only on success: directory /usr/lib, name m and an empty infix give
  // /usr/lib/libm.so. After a failure the caller still needs the bare m to build the name of the
  // archive.
  input.file_name = candidate;
  return true;
}

// The false answer lets the loader go on and add the file itself; the one thing refused here is a
// shared object given for its symbols alone.
bool rx_emulation::recognized_file(input_file_statement& input) {
  if (input.just_symbols && input.file->has(DYNAMIC))
    link_.messages.fatal("%P%F: --just-symbols may not be used on DSO: %B\n", input.file);
  return false;
}

void rx_emulation::after_open() {
  const link_info_record& info = link_.info();
  if (info.link_hash->table_kind != link_table_kind::elf || !link_.output().is_elf())
    return;
  add_build_id_note(link_.info(), link_.messages);
  if (info.eh_frame_hdr && !info.relocatable && !info.traditional_format)
    add_eh_frame_hdr_section();
}

void rx_emulation::add_eh_frame_hdr_section() {
  link_info_record& info = link_.info();
  // The header has to belong to some input file, and the first one with frame data serves. Without
  // such a file there is nothing to index, so no section is made.
  const auto file = std::ranges::find_if(info.input_files, has_frame_descriptions);
  if (file == info.input_files.end())
    return;

  const section_flags flags = elf_hooks(link_.output()).dynamic_section_flags | READONLY;
  section_record* header = oxl_make_section(**file, ".eh_frame_hdr", flags);
  if (!header) {
    link_.messages.einfo(
        "%P: warning: Cannot create .eh_frame_hdr section, --eh-frame-hdr ignored.\n");
    return;
  }
  header->alignment_power = eh_frame_hdr_alignment_power;
  oxl_elf_set_eh_frame_hdr_section(info, *header);
}

void rx_emulation::before_allocation() {
  link_info_record& info = link_.info();
  if (info.link_hash->table_kind == link_table_kind::elf)
    _oxl_elf_tls_setup(link_.output(), info);
  record_link_assignments();
  // The assignments are recorded first so that this step already knows the symbols that the script
  // defines.
  oxl_elf_size_dynamic_sections(link_.output(), info);
  for (const input_file_statement* input : link_.script.file_chain) {
    if (!input->just_symbols)
      report_warning_section(*input->file);
  }
  vk_emulation_ops::before_allocation();
}

// An assignment is always a whole statement, never part of an expression.
void rx_emulation::record_link_assignments() {
  link_.script.for_each<assignment_statement>([&](const assignment_statement& statement) {
    const auto* assignment = statement.expression->as<exp_assignment>();
    // Dot is the location counter, not a symbol, so it is not recorded. An expression that is no
    // assignment gives a null pointer and is passed over.
    if (assignment && !assignment->sets_dot())
      oxl_elf_record_link_assignment(link_.info(), assignment->destination, kind_of(*assignment));
  });
}

// The section holds a warning for whoever links the file, and is itself left out.
void rx_emulation::report_warning_section(object_file& file) {
  section_record* section = oxl_get_section_by_name(file, ".gnu.warning");
  if (!section)
    return;
  const std::optional<byte_vector> contents = oxl_malloc_and_get_section(file, *section);
  if (!contents)
    link_.messages.fatal("%F%B: Can't read contents of section .gnu.warning: %E\n", file);

  const std::string_view text = as_text(*contents);
  // The text ends at the first NUL; without one, find gives npos and substr takes everything. It
  // is a view into contents, so it is valid only during the callback.
  link_.info().callbacks->warning_callback(text.substr(0, text.find('\0')), {}, {.file = &file});
  section->size = 0;
  section->flags |= EXCLUDE | KEEP;
}

// Addresses decide the segments, and the room for the segments' headers can move the addresses.
void rx_emulation::after_allocation() {
  bool need_layout = oxl_elf_discard_info(link_.output(), link_.info());
  for (int round = 1; round <= max_layout_rounds; ++round) {
    lang_relax_sections(link_, need_layout);
    if (!link_.output().is_elf() || link_.info().relocatable)
      return;
    need_layout = map_segments(round);
    if (!need_layout)
      return;
  }
  link_.messages.fatal("%P%F: looping in map_segments");
}

// Returns whether the program headers have changed their size.
bool rx_emulation::map_segments(int round) {
  elf_output_state& elf = elf_data(link_.output()).output;
  const std::optional<uint64_t> previous_size = elf.program_header_size;
  // Without segments from the script the map is built afresh from the current addresses; those
  // that the script laid down must survive into the next round.
  if (link_.script.phdrs.empty())
    elf.segment_map.clear();
  if (!_oxl_elf_map_sections_to_segments(link_.output(), &link_.info()))
    link_.messages.fatal("%F%P: map sections to segments failed: %E\n");

  // Suppose the size swings between 96 and 128 because a fourth 32-byte header comes and goes with
  // the addresses. If round 4 ended with 128 and round 5 computes 96, the maximum keeps 128, which
  // equals the previous size, and the loop in after_allocation ends.
  if (round >= first_growing_round)
    elf.program_header_size = std::max(elf.program_header_size, previous_size);
  // An unset size differs from any number, so the first mapping to set it asks for one more round.
  return elf.program_header_size != previous_size;
}

}  // namespace marlkit::vk
