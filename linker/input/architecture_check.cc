/*
 * Two passes over the loaded files decide whether they can go into the output. The byte-order pass
 * reports every mismatch before it ends the link. The architecture pass judges each file by itself
 * and, where it fits, merges its private data, so it changes the output as well as checking it.
 */
#include "linker/input/architecture_check.h"

#include "linker/script/input_file_statement.h"
#include "objfile/core/architecture.h"
#include "objfile/core/error.h"
#include "objfile/core/object_file.h"

namespace marlkit::vk {

namespace {

// The handler belongs to the whole object library, so the old one goes back right after the merge;
// until then messages vanish. A failed merge is ignored too.
void merge_private_data_silently(object_file& input, object_file& output) {
  const auto previous_handler = oxl_set_error_handler([](std::string_view) {});
  static_cast<void>(output.target->merge_private_oxl_data(input, output));
  oxl_set_error_handler(previous_handler);
}

void check_input(object_file& input, const linker_options& options, diagnostics& messages) {
  object_file& output = *options.link_info.output_file;
  const bool warn = options.command_line.warn_mismatch;
  const bool compatible =
      oxl_arch_get_compatible(input, output, options.command_line.accept_unknown_input_arch);
  const bool same_flavour = input.flavour() == output.flavour();

  // Relocations are carried over only between files of the same flavour and a compatible
  // architecture, so this ends the link whatever warn_mismatch says.
  if (options.link_info.emits_relocs() && input.has(HAS_RELOC) && !(compatible && same_flavour)) {
    messages.fatal(
        "%P%F: Relocatable linking with relocations from format %s (%B) to format %s (%B) is not "
        "supported\n",
        input.target->name, input, output.target->name, output);
  }
  if (!compatible) {
    if (warn) {
      messages.einfo("%P%X: %s architecture of input file `%B' is incompatible with %s output\n",
                     input.arch->printable_name, input, output.arch->printable_name);
    }
    // The file's private data stays unmerged whether or not the mismatch was reported.
    return;
  }

  // A file of another flavour has no private data that the output's format could read.
  if (input.sections.empty() || !same_flavour)
    return;
  if (!warn)
    merge_private_data_silently(input, output);
  else if (!output.target->merge_private_oxl_data(input, output))
    messages.einfo("%P%X: failed to merge target specific data of file %B\n", input);
}

}  // namespace

void check_input_byte_orders(const link_info_record& info, diagnostics& messages) {
  bool mixed = false;
  for (const object_file* input : info.input_files) {
    const byte_order order = input->data_order();
    // Only the symbols of a just-symbols file are used, and its own target reads them.
    if (order == byte_order::unknown || order == info.data_order ||
        statement_of(*input)->just_symbols)
      continue;
    if (order == byte_order::big) {
      messages.einfo(
          "%P%X: %B: big-endian data cannot be linked into a little-endian output; -EB makes the "
          "output big-endian\n",
          input);
    } else {
      messages.einfo(
          "%P%X: %B: little-endian data cannot be linked into a big-endian output; -EL makes the "
          "output little-endian\n",
          input);
    }
    // The link ends only after the loop, so with three wrong files all three are named.
    mixed = true;
  }
  if (mixed)
    messages.fatal("%F");
}

void check_input_architectures(const linker_options& options, diagnostics& messages) {
  for (object_file* input : options.link_info.input_files)
    check_input(*input, options, messages);
}

}  // namespace marlkit::vk
