#include "linker/driver/link_driver.h"

#include <cstdio>
#include <cstdlib>

#include "linker/driver/command_line.h"
#include "linker/driver/executable_suffix.h"
#include "linker/driver/link_pipeline.h"
#include "linker/output/map_file.h"
#include "linker/output/output_file.h"
#include "linker/output/output_writer.h"
#include "linker/output/prohibited_references.h"
#include "objfile/core/target_choice.h"
#include "objfile/elf/services.h"
#include "objfile/targets/registry.h"
#include "support/catalogue.h"
#include "support/program.h"
#include "support/settings.h"

namespace marlkit::vk {
namespace {

constexpr size_t map_buffer_size = 64 * 1024;

void settle_dynamic_options(link_info_record& link, vk_command_line_args& settings) {
  if (link.shared && settings.symbolic_mode == symbolic_binding::all) {
    link.bind_symbolic = true;
    link.dynamic_list = nullptr;
    settings.dynamic_list_kind = dynamic_list_choice::none;
  } else if (link.shared && settings.symbolic_mode == symbolic_binding::functions) {
    settings.dynamic_list_kind = dynamic_list_choice::data;
  }
  link.dynamic_data = settings.dynamic_list_kind == dynamic_list_choice::data;
  link.dynamic_list_used = settings.dynamic_list_kind != dynamic_list_choice::none;
}

// Checks the options against each other and works out what follows from them.
void settle_options(linker_options& options, diagnostics& messages) {
  link_info_record& link = options.link_info;
  vk_command_line_args& settings = options.command_line;
  if (link.relocatable && link.shared)
    messages.fatal("%P%F: -r and -shared may not be used together\n");
  if (!link.shared && settings.filter)
    messages.fatal("%P%F: -F may not be used without -shared\n");
  if (!link.shared && !settings.auxiliary.empty())
    messages.fatal("%P%F: -f may not be used without -shared\n");

  settle_dynamic_options(link, settings);
  link.executable = !link.shared || link.pie;
  if (link.relocatable && settings.check_sections == tristate::unset)
    settings.check_sections = tristate::off;
  // The next link still needs the global symbols.
  if (link.relocatable && link.symbol_strip == strip_all) {
    link.symbol_strip = strip_debugger;
    if (link.local_discard == discard_merge_locals)
      link.local_discard = discard_all_locals;
  }
}

}  // namespace

link_driver::link_driver(std::span<const std::string> arguments)
    : arguments_(arguments), start_time_(get_run_time()), job_(arguments.front()) {}

void link_driver::run() {
  prepare();
  read_command_line();
  read_default_script();
  if (options_.trace_file_tries)
    show_script();
  job_.builder.add_output_statement();
  require_inputs();
  link();
  write_reports();
  xexit(finish());
}

void link_driver::prepare() {
  oxl_init();
  oxl_set_error_program_name(messages_.program_name());
  xatexit([this] { remove_output(); });
  refuse_sysroot(arguments_, messages_);
  if (!oxl_set_default_target(settings::triplet))
    messages_.fatal("%X%P: can't set OXL default target to `%s': %E\n", settings::triplet);
  options_.demangling = !std::getenv("COLLECT_NO_DEMANGLE");

  job_.choose_emulation(emulation_name(arguments_, messages_));
  options_.default_target = job_.emulation->choose_target();
  options_.config.max_page_size = oxl_emul_get_maxpagesize(options_.default_target);
  options_.config.common_page_size = oxl_emul_get_commonpagesize(options_.default_target);
}

void link_driver::read_command_line() {
  job_.emulation->before_parse();
  job_.script.has_input_file = false;
  parse_args(job_, arguments_);
  if (options_.config.hash_size != 0)
    oxl_hash_set_default_size(options_.config.hash_size);
  job_.emulation->set_symbols();
  settle_options(options_, messages_);
}

void link_driver::read_default_script() {
  if (!job_.scripts.saved_script() && options_.command_line.default_script)
    job_.scripts.read_script(*options_.command_line.default_script);
  if (!job_.scripts.saved_script())
    job_.scripts.read_built_in_script(job_.emulation->get_script());
}

void link_driver::show_script() {
  constexpr const char* separator = "\n==================================================\n";
  std::optional<std::string_view> external = job_.scripts.saved_script();
  messages_.info_msg(external ? "using external linker script:" : "using internal linker script:");
  messages_.info_msg(separator);
  messages_.info_msg("%s", external ? std::string(*external) : job_.emulation->get_script());
  messages_.info_msg(separator);
}

void link_driver::require_inputs() {
  if (job_.script.has_input_file)
    return;
  if (options_.version_printed)
    xexit(EXIT_SUCCESS);
  messages_.fatal("%P%F: no input files\n");
}

void link_driver::link() {
  if (options_.trace_files)
    messages_.info_msg("%P: mode %s\n", job_.emulation->name());
  job_.emulation->after_parse();
  if (const std::optional<std::string> copy = executable_copy())
    refuse_to_overwrite_inputs(*copy, "%P%F: input file %s is also the copy of the output file\n",
                               job_.context, job_.search);
  open_map_file();
  lang_process(job_);
  if (options_.link_info.relocatable)
    job_.output->file_flags &= ~EXEC_P;
  else
    job_.output->file_flags |= EXEC_P;
  vkwrite(job_.script, job_.sections, options_, messages_);
}

void link_driver::open_map_file() {
  const std::optional<std::string>& name = options_.config.map_file_name;
  if (name == "-") {
    messages_.map_file = stdout;
  } else if (name) {
    refuse_to_overwrite_inputs(*name, "%P%F: input file %s is also the map file\n", job_.context,
                               job_.search);
    map_file_ = open_file(*name, "w");
    if (!map_file_) {
      oxl_set_error(library_error::system_call);
      messages_.fatal("%P%F: cannot open map file %s: %E\n", *name);
    }
    map_buffer_.resize(map_buffer_size);
    std::setvbuf(map_file_.get(), map_buffer_.data(), _IOFBF, map_buffer_.size());
    messages_.map_file = map_file_.get();
  }
}

void link_driver::write_reports() {
  if (messages_.map_file)
    lang_map(job_.script, job_.evaluator, options_, messages_);
  if (options_.command_line.cref)
    references_.output_cref(messages_.map_file ? messages_.map_file : stdout);
  if (!job_.script.nocrossref_list.empty())
    check_nocrossrefs(job_.script, references_, messages_);

  messages_.map_file = nullptr;
  if (map_file_ && !close_file(std::move(map_file_))) {
    oxl_set_error(library_error::system_call);
    messages_.fatal("%P%F: cannot write map file %s: %E\n", *options_.config.map_file_name);
  }
  // A lost report fails the link as well; the reason is given on the way out.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    xexit(EXIT_FAILURE);
}

int link_driver::finish() {
  const std::string& name = options_.output_filename;
  if (!options_.config.make_executable && !options_.force_make_executable) {
    if (options_.trace_files)
      messages_.einfo("%P: link errors found, deleting executable `%s'\n", name);
    return EXIT_FAILURE;
  }
  if (!oxl_close(job_.output))
    messages_.fatal("%F%B: final close failed: %E\n", name);
  options_.link_info.output_file = nullptr;
  options_.delete_output_file_on_failure = false;

  const std::optional<std::string> copy = executable_copy();
  bool succeeded = !copy || copy_output(name, *copy, messages_);
  if (options_.config.stats)
    print_statistics();
  return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

std::optional<std::string> link_driver::executable_copy() const {
  if (!options_.command_line.force_exe_suffix || options_.link_info.relocatable)
    return std::nullopt;
  return executable_copy_name(options_.output_filename);
}

void link_driver::print_statistics() const {
  constexpr int64_t second = 1'000'000;
  int64_t run_time = get_run_time() - start_time_;
  std::fflush(stdout);
  print_to(stderr, tr("%s: total time in link: %ld.%06ld\n"), messages_.program_name(),
           run_time / second, run_time % second);
  print_to(stderr, tr("%s: data size %ld\n"), messages_.program_name(), get_data_size());
}

void link_driver::remove_output() {
  if (options_.delete_output_file_on_failure)
    unlink_if_ordinary(options_.output_filename);
}

}  // namespace marlkit::vk
