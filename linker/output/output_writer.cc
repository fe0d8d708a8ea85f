/*
 * Walks the statement tree, turns what each statement contributes into link orders on its output
 * section, and has the linking target write them. Orders are appended in tree order, so they
 * follow the script. Room is reserved before the walk, sections are split when all orders exist,
 * and final_link comes last because it carries out the orders as they then stand.
 */
#include "linker/output/output_writer.h"

#include <cstdlib>
#include <memory>

#include "linker/output/section_splitting.h"
#include "objfile/core/error.h"
#include "objfile/core/link_order.h"
#include "support/program.h"

namespace marlkit::vk {

namespace {

// Thread-local data takes file space whenever it is loaded.
bool takes_file_space(const section_record& output_section) {
  return output_section.has(CONTENTS) || output_section.has_all(LOAD | THREAD_LOCAL);
}

class link_order_builder {
 public:
  link_order_builder(const linker_options& options, diagnostics& messages)
      : output_(*options.link_info.output_file),
        data_order_(options.link_info.data_order),
        messages_(messages) {}

  // EXCLUDE is tested first, so output_section is followed just for inputs that stay in the link;
  // those must have one by now.
  void operator()(const input_section_statement& statement) {
    section_record& input = *statement.section;
    if (input.has(EXCLUDE) || !takes_file_space(*input.output_section))
      return;
    link_order order{input.output_offset, input.size, link_order_indirect{&input}};
    // The order keeps its place and size, but a zero byte replaces the reference to the input,
    // whose contents are then not taken.
    if (input.has(NEVER_LOAD))
      order.payload = link_order_data{{0}};
    add(input.output_section, std::move(order));
  }

  void operator()(const data_statement& data) {
    const unsigned size = size_of(data.kind);
    byte_vector bytes(size);
    // The value is laid out in the link's data order: 0x1234 in two bytes becomes 12 34 when
    // big-endian and 34 12 when little-endian.
    store_uint(bytes.data(), size, data.value, data_order_);
    add(data.output_section, {data.output_offset, size, link_order_data{std::move(bytes)}});
  }

  void operator()(const reloc_statement& statement) {
    link_order_reloc reloc{};
    reloc.code = statement.code;
    reloc.addend = static_cast<int64_t>(statement.addend_value);
    // A symbol is referred to by name and an output section directly. An input section is replaced
    // by its output section, with its offset moved into the addend: addend 8 against an input at
    // offset 0x40 becomes 0x48.
    if (statement.name) {
      reloc.symbol_name = *statement.name;
    } else if (statement.section->owner == &output_) {
      reloc.section = statement.section;
    } else {
      reloc.section = statement.section->output_section;
      reloc.addend += static_cast<int64_t>(statement.section->output_offset);
    }
    add(statement.output_section, {statement.output_offset, oxl_get_reloc_size(*statement.kind),
                                   std::make_shared<const link_order_reloc>(reloc)});
  }

  void operator()(const padding_statement& padding) {
    section_record* section = padding.output_section;
    // An empty gap, or one in a section without bytes in the file, needs no order.
    if (padding.size == 0 || !takes_file_space(*section) || section->has(NEVER_LOAD))
      return;
    add(section, {padding.output_offset, padding.size,
                  link_order_data{{padding.fill.begin(), padding.fill.end()}}});
  }

  // Takes the statements that put nothing into the output. A new kind that does needs its own
  // overload, or it is silently dropped here.
  void operator()(const auto&) {}

 private:
  void add(section_record* section, link_order order) {
    // The statements of a section that failed its constraint were never given a place.
    if (!section)
      return;
    // An order for a section of another file is reported as an internal error, but it is still
    // added.
    if (section->owner != &output_)
      messages_.info_assert();
    section->link_orders.push_back(std::move(order));
  }

  const object_file& output_;
  byte_order data_order_;
  diagnostics& messages_;
};

// A section of many inputs would otherwise copy its orders each time that they outgrow their room.
void reserve_link_orders(object_file& output, const output_sections& sections) {
  // The number of inputs is an estimate: data and padding add orders of their own, and the list
  // may still grow.
  for (section_record& section : output.sections)
    section.link_orders.reserve(sections.inputs_of(section).size());
}

}  // namespace

void vkwrite(link_script& script, const output_sections& sections, linker_options& options,
             diagnostics& messages) {
  // Clears what earlier steps left, so that an error found after final_link comes from this phase.
  oxl_set_error(library_error::no_error);
  reserve_link_orders(*options.link_info.output_file, sections);
  link_order_builder builder(options, messages);
  script.for_each_statement(
      [&](const script_statement& statement) { visit_statement(statement, builder); });
  split_sections(options, messages);

  object_file& output = *options.link_info.output_file;
  if (options.link_info.linking_target->final_link(output, options.link_info))
    return;
  if (oxl_get_error() != library_error::no_error)
    messages.fatal("%F%P: final link failed: %E\n");
  // A callback has given the reason.
  xexit(EXIT_FAILURE);
}

}  // namespace marlkit::vk
