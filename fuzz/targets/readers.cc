// The targets that read without ever ending the process.
#include <algorithm>

#include "fuzz/targets/debugging_formats.h"
#include "fuzz/targets/image_records.h"
#include "fuzz/targets/target.h"
#include "objfile/core/debug_link.h"
#include "objfile/core/recognition.h"
#include "support/response_files.h"
#include "tools/common/archive_walk.h"
#include "tools/vellox/dumper.h"

namespace marlkit::fuzz {
namespace {

unique_object_file open_object(target_name format = {}) {
  unique_object_file file = oxl_openr(input_name, format);
  const bool recognised = file && (oxl_check_format(*file, object_format::object) ||
                                   oxl_check_format(*file, object_format::core));
  return recognised ? std::move(file) : nullptr;
}

// The dumper ends the process on a table that it cannot read, so this comes before it.
bool has_readable_tables(object_file& file) {
  if (!oxl_canonicalize_symtab(file, symbol_table_kind::dynamic) &&
      oxl_get_error() != library_error::invalid_operation)
    return false;
  const std::optional<symbol_vector> symbols =
      file.has(HAS_SYMS) ? oxl_canonicalize_symtab(file) : symbol_vector();
  if (!symbols)
    return false;
  for (section_record& section : file.sections) {
    if (!oxl_canonicalize_reloc(file, section, *symbols))
      return false;
  }
  return true;
}

void dump(object_file& file, std::string_view options) {
  if (has_readable_tables(file))
    vellox::dumper(vellox::parse_options(split_arguments(concat({"vellox ", options}))))
        .display_oxl(file);
}

void dump_input(std::string_view options, target_name format = {}) {
  if (const unique_object_file file = open_object(format))
    dump(*file, options);
}

job dumping(const char* options, target_name format = {}) {
  return {options, [=] { dump_input(options, format); }};
}

void read_dynamic_tables() {
  const unique_object_file file = open_object();
  if (!file)
    return;
  oxl_follow_gnu_debuglink(*file, ".");
  const auto symbols = oxl_canonicalize_symtab(*file, symbol_table_kind::dynamic);
  if (symbols && file->target->canonicalize_dynamic_reloc(*file, *symbols))
    dump(*file, "-TR");
}

void read_archive() {
  const unique_object_file archive = oxl_openr(input_name);
  if (!archive || !oxl_check_format(*archive, object_format::archive))
    return;
  std::ignore = for_each_member(*archive, [](object_file& member) {
    if (oxl_check_format(member, object_format::object))
      dump(member, "-x");
  });
}

// A Tektronix image may give a section any size in a few characters, and every byte that no data
// record sets reads as zero. Printing gigabytes of them is work that the image asks for, not a
// fault, so the contents of so large a section are not printed.
bool declares_huge_section(const object_file& file) {
  constexpr uint64_t largest_printed = 16 << 20;
  return std::ranges::any_of(
      file.sections, [](const section_record& section) { return section.size > largest_printed; });
}

void dump_image(target_name format) {
  if (const unique_object_file file = open_object(format))
    dump(*file, declares_huge_section(*file) ? "-x" : "-xs");
}

// A damaged record seldom gets past its checksum, so it is also read with that put right.
job reading_image(const char* format, record_mender mend) {
  return {format, [=] {
            const std::string text = read_file(input_name).value();
            dump_image(format);
            write_file(input_name, mend_records(text, mend));
            dump_image(format);
            write_file(input_name, text);
          }};
}

void look_up_lines() {
  const unique_object_file file = open_object();
  const auto symbols = file ? oxl_canonicalize_symtab(*file) : std::nullopt;
  if (!symbols)
    return;
  for (symbol_record* symbol : *symbols) {
    file->target->find_line(*file, *symbols, *symbol);
    if (!file->target->find_nearest_line(*file, *symbol->section, *symbols, symbol->value))
      continue;
    while (file->target->find_inliner_info(*file)) {
    }
  }
}

}  // namespace

std::vector<target> reader_targets() {
  return {
      {"elf", {dumping("-xsdC"), {"dynamic tables", read_dynamic_tables}}},
      {"archive", {{"members", read_archive}}},
      {"srec", {reading_image("srec", mend_srec), reading_image("symbolsrec", mend_srec)}},
      {"ihex", {reading_image("ihex", mend_ihex)}},
      {"tekhex", {reading_image("tekhex", mend_tekhex)}},
      {"lines", {{"symbols", look_up_lines}, dumping("-dlrS")}},
      {"dwarf", {dumping("-W"), dumping("-WLF")}},
      {"stabs", {{"listed entries", read_stab_listing}, dumping("-Gg")}},
      {"ieee", {{"records", read_ieee_records}}},
      {"decoder", {dumping("-D -m rx", "binary"), dumping("-Dz -m rx -EB", "binary")}},
  };
}

}  // namespace marlkit::fuzz
