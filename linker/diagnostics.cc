#include "linker/diagnostics.h"

#include <cstdlib>

#include "objfile/core/object_file.h"
#include "objfile/link/generic_symbols.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "support/program.h"

namespace marlkit::vk {

void append_address(std::string& out, uint64_t value) {
  append_hex(out, value, 16);
}

void append_size(std::string& out, uint64_t value) {
  constexpr size_t digit_columns = 8;
  size_t digits = oxl_log2(value) / 4 + 1;
  if (digits < digit_columns)
    out.append(digit_columns - digits, ' ');
  out += "0x";
  append_hex(out, value);
}

void append_column(std::string& out, std::string_view text, size_t width) {
  out += text;
  bool fits = text.size() + 1 < width;
  if (!fits)
    out += '\n';
  out.append(fits ? width - text.size() : width, ' ');
}

// Expands the directives of one message.
class diagnostics::formatter {
 public:
  formatter(diagnostics& owner, message_args args) : owner_(owner), args_(args) {}

  void expand(std::string_view format) {
    while (true) {
      // A '%' that ends the format stands for itself.
      size_t mark = format.find('%');
      if (mark == std::string_view::npos || mark + 1 == format.size())
        break;
      text += format.substr(0, mark);
      format.remove_prefix(mark + 1);
      // Every number is 64 bits wide, so %ld and %lu are %d and %u.
      if (format.starts_with("ld") || format.starts_with("lu"))
        format.remove_prefix(1);
      expand_directive(format[0]);
      format.remove_prefix(1);
    }
    text += format;
  }

  std::string text;
  bool is_fatal = false;

 private:
  enum class position_style { with_heading, line, function };

  // A missing or mismatched argument reads as null, zero or empty.
  template <typename Value>
  Value next() {
    if (args_.empty())
      return {};
    const Value* value = std::get_if<Value>(&args_.front().value);
    args_ = args_.subspan(1);
    return value ? *value : Value{};
  }

  void expand_directive(char letter) {
    switch (letter) {
      case '%': text += '%'; break;
      case 'A': append_section(next<const section_record*>()); break;
      case 'B': append_file_or_name(); break;
      case 'C': append_source_position(position_style::with_heading); break;
      case 'D': append_source_position(position_style::line); break;
      case 'G': append_source_position(position_style::function); break;
      case 'E': text += oxl_errmsg(); break;
      case 'F': is_fatal = true; break;
      case 'I': append_input(next<const input_label*>()); break;
      case 'P': text += owner_.program_name_; break;
      case 'R': append_relocation(next<const reloc_record*>()); break;
      case 'S': append_script_position(owner_.position); break;
      case 'T': text += owner_.symbol_text(next<std::string_view>()); break;
      case 'V': append_address(text, next<uint64_t>()); break;
      case 'W': append_size(text, next<uint64_t>()); break;
      case 'X': owner_.options_.config.make_executable = false; break;
      case 'd': append_decimal(text, static_cast<int64_t>(next<uint64_t>())); break;
      case 's': text += next<std::string_view>(); break;
      case 'u': text += std::to_string(next<uint64_t>()); break;
      case 'v': append_hex(text, next<uint64_t>()); break;
      default: text += {'%', letter};
    }
  }

  void append_section(const section_record* section) {
    if (section)
      text += display_name(*section);
  }

  void append_file_or_name() {
    if (!args_.empty() && std::holds_alternative<std::string_view>(args_.front().value))
      text += next<std::string_view>();
    else
      append_file(next<const object_file*>());
  }

  void append_file(const object_file* file) {
    if (file)
      text += display_name(*file);
    else
      format_to(text, tr("%s generated"), owner_.program_name_);
  }

  void append_input(const input_label* input) {
    if (!input)
      return;
    const object_file* archive = input->file ? input->file->containing_archive : nullptr;
    if (archive)
      format_to(text, "(%s)", archive->file_name);
    text += input->local_name;
    if (!archive && input->local_name != input->file_name)
      format_to(text, " (%s)", input->file_name);
  }

  void append_relocation(const reloc_record* reloc) {
    if (reloc)
      format_to(text, "%s+0x%x (type %s)", reloc->symbol->name, reloc->addend, reloc->howto->name);
  }

  void append_script_position(const script_position& where) {
    switch (where.origin) {
      case script_origin::defsym: format_to(text, "--defsym %s", where.name); break;
      case script_origin::file: format_to(text, "%s:%u", where.name, where.line); break;
      case script_origin::built_in:
        format_to(text, tr("built in linker script:%u"), where.line);
        break;
    }
  }

  void append_source_position(position_style style) {
    const auto* file = next<const object_file*>();
    const auto* section = next<const section_record*>();
    auto offset = next<uint64_t>();
    source_line source = find_source_line(file, section, offset).value_or(source_line{});
    bool in_function = !source.function_name.empty();

    if (style == position_style::with_heading && in_function) {
      append_heading(*file, source);
    } else {
      owner_.last_heading_.reset();
      append_file(file);
      text += ':';
    }

    if (!source.file_name.empty())
      format_to(text, "%s:", source.file_name);
    if (style == position_style::function && in_function)
      text += owner_.symbol_text(source.function_name);
    else if (!source.file_name.empty() && source.line != 0)
      append_decimal(text, source.line);
    else
      format_to(text, "(%s+0x%x)", section ? display_name(*section) : "", offset);
  }

  std::optional<source_line> find_source_line(const object_file* file,
                                              const section_record* section, uint64_t offset) {
    if (!file || !section)
      return std::nullopt;
    // The lookup changes nothing but what the file has cached.
    auto& searched = const_cast<object_file&>(*file);
    symbol_span symbols = owner_.symbols_of(searched);
    return file->target->find_nearest_line(searched, const_cast<section_record&>(*section), symbols,
                                           offset);
  }

  void append_heading(const object_file& file, const source_line& source) {
    std::optional<function_heading>& last = owner_.last_heading_;
    bool repeats_last = last && last->file == &file && last->function == source.function_name &&
                        !last->source_file.empty() &&
                        (source.file_name.empty() || source.file_name == last->source_file);
    if (repeats_last)
      return;
    const message_arg args[] = {file, source.function_name};
    formatter heading(owner_, args);
    heading.expand(tr("%B: In function `%T':\n"));
    text += heading.text;
    last = {&file, std::string(source.file_name), std::string(source.function_name)};
  }

  diagnostics& owner_;
  message_args args_;
};

diagnostics::diagnostics(std::string_view program_name, linker_options& options)
    : program_name_(program_name), options_(options) {}

void diagnostics::vfinfo(FILE* stream, const char* format, message_args args,
                         message_weight weight) {
  formatter message(*this, args);
  message.expand(tr(format));
  // Keeps the two streams in order when they lead to one place.
  if (stream == stderr)
    std::fflush(stdout);
  put_to(stream, message.text);
  if (weight == message_weight::warning && options_.config.fatal_warnings)
    options_.config.make_executable = false;
  if (message.is_fatal)
    end_run();
}

void diagnostics::print_text(std::string_view text) {
  if (map_file)
    put_to(map_file, text);
}

void diagnostics::print_space(size_t count) {
  print_text(std::string(count, ' '));
}

void diagnostics::print_column(std::string_view text, size_t width) {
  std::string column;
  append_column(column, text, width);
  print_text(column);
}

std::string diagnostics::demangled(std::string_view name) const {
  std::optional<std::string> plain =
      oxl_demangle(options_.link_info.output_file, name, options_.demangle_style);
  return plain ? std::move(*plain) : std::string(name);
}

std::string diagnostics::symbol_text(std::string_view name) const {
  if (name.empty())
    return tr("no symbol");
  return options_.demangling ? demangled(name) : std::string(name);
}

symbol_span diagnostics::symbols_of(object_file& file) {
  if (!oxl_generic_link_read_symbols(file))
    fatal("%B%F: could not read symbols: %E\n", file);
  return file.out_symbols;
}

reloc_vector diagnostics::relocs_of(object_file& file, section_record& section) {
  std::optional<reloc_vector> relocs = oxl_canonicalize_reloc(file, section, symbols_of(file));
  if (!relocs)
    fatal("%B%F: could not read relocs: %E\n", file);
  return std::move(*relocs);
}

void diagnostics::vk_abort(source_location where) {
  if (*where.function_name())
    einfo("%P: internal error: aborting at %s line %d in %s\n", where.file_name(), where.line(),
          where.function_name());
  else
    einfo("%P: internal error: aborting at %s line %d\n", where.file_name(), where.line());
  fatal("%P%F: please report this bug\n");
}

void diagnostics::info_assert(source_location where) {
  fatal("%F%P: internal error %s %d\n", where.file_name(), where.line());
}

void diagnostics::end_run() {
  xexit(EXIT_FAILURE);
}

}  // namespace marlkit::vk
