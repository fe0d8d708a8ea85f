/*
 * Rebuilding runs in a fixed order: begin_output sets the format, start address, flags and
 * architecture, then an object_copier sets up sections, reads debugging data, filters symbols and
 * writes contents and private data. The steps share the `failed_` flag and the `output_section`
 * links, which section setup fills and the later loops test to skip stripped sections. When a
 * single section cannot be set up, work goes on as far as write_debugging, which stops it before
 * the section contents. A step that breaks the chain without raising `failed_` makes the result
 * `unsuitable`.
 */
#include "tools/strip/object_copy.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/services.h"
#include "support/catalogue.h"
#include "tools/common/report.h"
#include "tools/debuginfo/read/read_debugging_info.h"
#include "tools/strip/additions.h"
#include "tools/strip/debugging_conversion.h"
#include "tools/strip/section_copier.h"
#include "tools/strip/section_filter.h"
#include "tools/strip/symbol_filter.h"

namespace marlkit::strip {
namespace {

// An order that is unknown on either side passes, since there is nothing to contradict.
void check_byte_orders(const object_file& input, const object_file& output) {
  if (input.data_order() != output.data_order() && input.data_order() != byte_order::unknown &&
      output.data_order() != byte_order::unknown)
    fatal("Unable to change endianness of input file(s)");
}

bool copy_start_and_flags(const copy_settings& settings, const object_file& input,
                          object_file& output) {
  if (output.format == object_format::core)
    return true;
  // The change is added to whichever start was chosen: a set start of 0x1000 with a change of 0x20
  // gives 0x1020, and symbol extraction counts from 0.
  const uint64_t start =
      settings.extract_symbol ? 0 : settings.set_start.value_or(input.start_address);
  output.start_address = start + settings.change_start;
  // Setting comes before clearing, so a flag named in both sets ends up clear.
  object_flags flags =
      (input.file_flags | settings.oxl_flags_to_set) & ~settings.oxl_flags_to_clear;
  if (settings.strip_symbols == strip_level::all)
    flags &= ~HAS_RELOC;
  return oxl_set_file_flags(output, flags & output.target->allowed_file_flags) ||
         report_failure({.file = &input});
}

bool copy_architecture(const copy_settings& settings, const object_file& input,
                       object_file& output) {
  const bool is_known = input.arch->arch != architecture::unknown;
  const arch_record* wanted = input.arch;
  // A requested architecture only fills in for an input that does not know its own; otherwise it
  // draws a warning and the input's stands.
  if (settings.binary_architecture && is_known) {
    non_fatal("Input file `%s' ignores binary architecture parameter.", display_name(input));
  } else if (settings.binary_architecture) {
    wanted = settings.binary_architecture;
  }
  // A refusal by the output is tolerated when the input's target was not the default and both
  // files already have the same architecture, even if the machine numbers differ.
  if (oxl_set_arch_mach(output, wanted->arch, wanted->mach) ||
      (!input.target_is_default && input.arch->arch == output.arch->arch))
    return true;
  if (is_known) {
    non_fatal("Output file cannot represent architecture `%s'",
              oxl_printable_arch_mach(input.arch->arch, input.arch->mach));
  } else {
    non_fatal("Unable to recognise the format of the input file `%s'", display_name(input));
  }
  return false;
}

bool begin_output(const copy_settings& settings, const object_file& input, object_file& output) {
  check_byte_orders(input, output);
  // The format goes in first, because copy_start_and_flags reads it to leave core files alone.
  if (!oxl_set_format(output, input.format))
    return report_failure({.file = &output});
  if (settings.verbose) {
    print(tr("copy from `%s' [%s] to `%s' [%s]\n"), display_name(input), input.target->name,
          output.file_name, output.target->name);
  }
  return copy_start_and_flags(settings, input, output) &&
         copy_architecture(settings, input, output);
}

void set_alternative_machine(object_file& output, uint64_t alternative) {
  if (oxl_alt_mach_code(output, alternative))
    return;
  non_fatal("this target does not support %lu alternative machine codes", alternative);
  // Only ELF has an e_machine field to take the number. For other formats it is dropped and the
  // copy goes on.
  if (has_elf_data(output)) {
    non_fatal("treating that number as an absolute e_machine value instead");
    oxl_elf_set_machine(output, static_cast<uint16_t>(alternative));
  } else {
    non_fatal("ignoring the alternative value");
  }
}

// Copies the sections and symbols. After most failures it goes on, to report what else is wrong.
class object_copier {
 public:
  object_copier(copy_settings& settings, object_file& input, object_file& output,
                symbol_vector symbols)
      : settings_(settings),
        input_(input),
        output_(output),
        symbols_(std::move(symbols)),
        filter_(settings, input, symbols_),
        sections_(settings, input, output, symbols_),
        additions_(settings, output) {}

  copy_result run() {
    const bool finished = set_up_sections() && read_debugging() && copy_symbols() &&
                          write_debugging() && copy_contents() && copy_private_data();
    // A recorded failure also breaks the chain, at write_debugging or copy_contents, so the flag
    // must be looked at before `finished`; otherwise the answer would be `unsuitable`.
    if (failed_)
      return copy_result::failed;
    return finished ? copy_result::copied : copy_result::unsuitable;
  }

 private:
  bool set_up_sections() {
    for (section_record& section : input_.sections) {
      if (!filter_.is_strip_section(section) && !sections_.setup_section(section))
        failed_ = true;
    }
    if (!settings_.extract_symbol && !output_.target->copy_private_header_data(input_, output_)) {
      report_failure({.file = &input_}, "error in private header data");
      failed_ = true;
    }
    // Without the added sections the chain ends here, while the failures above and below only set
    // the flag.
    if (!additions_.create_sections())
      return false;
    failed_ |= !additions_.extend_sections();
    return true;
  }

  symbol_vector choose_symbols() {
    // Returned as a copy, because `sections_` still reads relocations against `symbols_` after the
    // output has taken its own list.
    if (!filters_symbols(settings_))
      return symbols_;
    // Symbols that relocations use get their marks before the filter runs. With all symbols
    // stripped this is not needed: copy_relocations then picks relocations by symbol name.
    for (section_record& section : input_.sections) {
      if (section.output_section && settings_.strip_symbols != strip_level::all)
        sections_.mark_symbols_used_in_relocations(section);
    }
    symbol_filter filter(settings_, filter_, input_, output_);
    symbol_vector chosen = filter.filter(symbols_);
    failed_ |= filter.failed();
    return chosen;
  }

  bool copy_symbols() {
    symbol_vector chosen = choose_symbols();
    return output_.format == object_format::core || oxl_set_symtab(output_, std::move(chosen)) ||
           report_failure({.file = &output_});
  }

  // Before the symbol filter, which may rename the symbols through which the model finds the
  // addresses of variables.
  bool read_debugging() {
    if (settings_.convert_debugging)
      debugging_ = debuginfo::read_debugging_info(input_, symbols_, debuginfo::when_absent::report);
    return true;
  }

  // Comes after the symbols: the first contents that are written fix the symbol table too.
  bool write_debugging() {
    // Runs even after an earlier failure, so that its own problems are reported too; the result
    // then halts the chain.
    failed_ |= debugging_ && !write_debugging_info(output_, *debugging_);
    return !failed_;
  }

  bool copy_contents() {
    // `failed_` is false on entry, and the first section that fails ends the copying.
    for (section_record& section : input_.sections) {
      if (!failed_ && section.output_section)
        failed_ = !sections_.copy_section(section);
    }
    return !failed_ && additions_.write();
  }

  bool copy_private_data() {
    if (settings_.extract_symbol)
      return true;
    if (!output_.target->copy_private_oxl_data(input_, output_))
      return report_failure({.file = &output_}, "error copying private OXL data");
    // Comes after the private data, so that copying cannot overwrite the chosen machine.
    if (settings_.use_alt_mach_code != 0)
      set_alternative_machine(output_, settings_.use_alt_mach_code);
    return true;
  }

  copy_settings& settings_;
  object_file& input_;
  object_file& output_;
  // Declared before the filter and the copier because both are built from it, and members are
  // initialised in this order. The copier keeps a span over it, so it must not be resized or moved
  // from while they live.
  symbol_vector symbols_;
  section_filter filter_;
  section_copier sections_;
  output_additions additions_;
  std::unique_ptr<debuginfo::debug_context> debugging_;
  bool failed_ = false;
};

}  // namespace

unique_object_file open_output(const copy_settings& settings, const std::string& name,
                               std::string_view target) {
  unique_object_file output = oxl_openw(name, target);
  // The registered vectors are constants, so the file gets one of its own with the wanted layout.
  if (output && output->flavour() == object_flavour::srec) {
    // The flavour test is what makes this cast valid. The new target is made in the output's own
    // arena, which ties its life to the file's.
    const srec_dialect dialect = static_cast<const srec_target*>(output->target)->dialect();
    output->target = output->arena.make<srec_target>(dialect, settings.srec);
  }
  return output;
}

copy_result copy_object(copy_settings& settings, object_file& input, object_file& output) {
  if (!begin_output(settings, input, output))
    return copy_result::unsuitable;
  std::optional<symbol_vector> symbols = oxl_canonicalize_symtab(input);
  if (!symbols) {
    report_failure({.file = &input});
    return copy_result::unsuitable;
  }
  return object_copier(settings, input, output, std::move(*symbols)).run();
}

}  // namespace marlkit::strip
