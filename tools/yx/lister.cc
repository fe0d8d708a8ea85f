#include "tools/yx/lister.h"

#include <algorithm>

#include "objfile/archive/archive.h"
#include "objfile/core/recognition.h"
#include "support/catalogue.h"
#include "tools/common/archive_walk.h"
#include "tools/common/host_files.h"
#include "tools/common/report.h"
#include "tools/yx/line_finder.h"

namespace marlkit::yx {
namespace {

// A process reports only the low byte of its status, so a higher count could pass for success.
constexpr int highest_exit_status = 255;

// An archive may hold other files besides its objects, and those are only noted. A member that
// could not be read, as in a cut-off archive, leaves the listing incomplete.
bool is_unreadable_member(library_error error) {
  switch (error) {
    case library_error::wrong_format:
    case library_error::wrong_object_format:
    case library_error::file_not_recognized:
    case library_error::file_ambiguous: return false;
    default: return true;
  }
}

symbol_vector synthetic_symbols(object_file& file, symbol_span symbols, symbol_table_kind kind) {
  const target_vector& target = *file.target;
  if (kind == symbol_table_kind::dynamic)
    return target.get_synthetic_symtab(file, {}, symbols).value_or(symbol_vector());
  const std::optional<symbol_vector> dynamic =
      oxl_canonicalize_symtab(file, symbol_table_kind::dynamic);
  if (!dynamic && oxl_get_error() != library_error::invalid_operation)
    oxl_fatal(file.file_name);
  return target.get_synthetic_symtab(file, symbols, dynamic ? *dynamic : symbol_span())
      .value_or(symbol_vector());
}

}  // namespace

lister::lister(list_options options) : options_(std::move(options)), style_(make_style(options_)) {}

int lister::run() {
  int failures = 0;
  for (const std::string& name : options_.files) {
    if (!display_file(name))
      ++failures;
  }
  if (options_.show_stats)
    non_fatal("data size %ld", get_data_size());
  return std::min(failures, highest_exit_status);
}

bool lister::display_file(const std::string& name) {
  if (get_file_size(name) < 1)
    return false;
  unique_object_file file = oxl_openr(name, options_.target);
  if (!file) {
    oxl_nonfatal(name);
    return false;
  }
  bool listed = true;
  if (oxl_check_format(*file, object_format::archive))
    listed = display_archive(*file);
  else
    listed = display_object(*file, nullptr);
  if (!oxl_close(file))
    oxl_fatal(name);
  return listed;
}

bool lister::display_archive(object_file& archive) {
  style_->print_archive_filename(archive.file_name);
  if (options_.print_armap)
    display_armap(archive);
  bool listed = true;
  const bool walked = for_each_member(archive, [&](object_file& member) {
    if (!display_object(member, &archive) && is_unreadable_member(oxl_get_error()))
      listed = false;
  });
  if (!walked)
    oxl_fatal(archive.file_name);
  return listed;
}

void lister::display_armap(object_file& archive) {
  const auto index = oxl_get_archive_index(archive);
  if (!index || index->empty())
    return;
  put(tr("\nArchive index:\n"));
  for (size_t number = 0; number < index->size(); ++number) {
    const object_file* member = _oxl_generic_get_elt_at_index(archive, number);
    if (member == nullptr)
      oxl_fatal("oxl_get_elt_at_index");
    const std::string_view name = (*index)[number].name;
    put(demangled(archive, name).value_or(std::string(name)));
    print(" in %s\n", member->file_name);
  }
}

bool lister::display_object(object_file& file, const object_file* archive) {
  std::vector<std::string_view> matching;
  if (!oxl_check_format_matches(file, object_format::object, matching)) {
    report_unrecognised(file.file_name, matching);
    return false;
  }
  style_->set_print_width(file);
  if (archive)
    style_->print_archive_member(archive->file_name, file.file_name);
  else
    style_->print_object_filename(file.file_name);
  display_rel_file(file, archive);
  return true;
}

symbol_vector lister::read_symbols(object_file& file) const {
  if (!options_.dynamic && !file.has(HAS_SYMS))
    return {};
  const symbol_table_kind kind =
      options_.dynamic ? symbol_table_kind::dynamic : symbol_table_kind::ordinary;
  std::optional<symbol_vector> symbols = oxl_read_minisymbols(file, kind);
  if (!symbols)
    oxl_fatal(file.file_name);
  if (options_.show_synthetic && !symbols->empty()) {
    const symbol_vector synthetic = synthetic_symbols(file, *symbols, kind);
    symbols->insert(symbols->end(), synthetic.begin(), synthetic.end());
  }
  return std::move(*symbols);
}

void lister::display_rel_file(object_file& file, const object_file* archive) {
  const symbol_vector symbols = read_symbols(file);
  if (symbols.empty()) {
    non_fatal("%s: no symbols", file.file_name);
    return;
  }
  // The finder needs the symbol table just as the file holds it, and so reads its own only when
  // these are something else.
  const bool symbols_are_the_table = !options_.dynamic && !options_.show_synthetic;
  std::optional<line_finder> lines;
  if (options_.line_numbers)
    lines.emplace(file, symbols_are_the_table ? std::optional(symbol_span(symbols)) : std::nullopt);

  std::string line;
  for (const sized_symbol& entry : select_symbols(options_, file, symbols)) {
    line.clear();
    if (options_.filename_per_symbol)
      style_->print_symbol_filename(line, archive, file);
    print_symbol(line, file, entry);
    if (const std::optional<source_line> place = lines ? lines->find(*entry.symbol) : std::nullopt)
      format_to(line, "\t%s:%u", place->file_name, place->line);
    line += '\n';
    put(line);
  }
}

void lister::print_symbol(std::string& out, const object_file& file,
                          const sized_symbol& entry) const {
  extended_symbol_info info = {file.target->get_symbol_info(*entry.symbol)};
  info.size = entry.size;
  info.elf = stored_elf_symbol(*entry.symbol);
  if (info.elf)
    info.section_name = entry.symbol->section->name;
  const std::optional<std::string> readable_name = demangled(file, info.name);
  if (readable_name)
    info.name = *readable_name;
  style_->print_symbol_info(out, info);
}

std::optional<std::string> lister::demangled(const object_file& file, std::string_view name) const {
  if (!options_.do_demangle || name.empty())
    return std::nullopt;
  return oxl_demangle(&file, name, options_.demangling);
}

}  // namespace marlkit::yx
