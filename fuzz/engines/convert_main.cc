// usage: fuzz-convert OBJECT...
// Makes seeds for the debugging readers: beside each object with STABS, OBJECT.stabs lists its
// entries and OBJECT.ieee holds the same information as IEEE-695 records.
#include "fuzz/targets/target.h"
#include "objfile/core/recognition.h"
#include "objfile/core/stab_entry.h"
#include "support/format.h"
#include "support/program.h"
#include "tools/common/command_line.h"
#include "tools/debuginfo/ieee/writer.h"
#include "tools/debuginfo/read/read_debugging_info.h"

namespace marlkit::fuzz {
namespace {

byte_vector contents_of(object_file& file, std::string_view name) {
  section_record* section = oxl_get_section_by_name(file, name);
  return section ? oxl_malloc_and_get_section(file, *section).value_or(byte_vector())
                 : byte_vector();
}

void write_listing(object_file& file) {
  const byte_vector entries = contents_of(file, ".stab");
  const std::string strings(as_text(contents_of(file, ".stabstr")));
  std::string listing;
  for (const stab_entry& entry : read_stab_entries({entries, file.data_order()})) {
    if (entry.type != N_UNDF && entry.name < strings.size())
      format_to(listing, "%u %u %u %s\n", entry.type, entry.desc, entry.value,
                &strings[entry.name]);
  }
  if (!listing.empty())
    write_file(file.file_name + ".stabs", listing);
}

void write_ieee(object_file& file) {
  const auto model = debuginfo::read_debugging_info(file, {}, debuginfo::when_absent::stay_silent);
  if (!model)
    return;
  if (const auto records = write_ieee_records(*model, debuginfo::describe_ieee_module(file)))
    write_file(file.file_name + ".ieee", as_text(*records));
}

}  // namespace
}  // namespace marlkit::fuzz

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = marlkit::start_tool(argc, argv);
  for (const std::string& name : std::span(arguments).subspan(1)) {
    const marlkit::unique_object_file file = marlkit::oxl_openr(name);
    if (file && oxl_check_format(*file, marlkit::object_format::object)) {
      marlkit::fuzz::write_listing(*file);
      marlkit::fuzz::write_ieee(*file);
    }
  }
  marlkit::xexit(EXIT_SUCCESS);
}
