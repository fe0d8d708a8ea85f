/*
 * Walks the sections of a file and splits each into chunks at its symbols, which chunk_printer
 * then prints. disassemble_file first applies the machine and byte order from the options, then
 * picks the decoder, then runs one file_disassembler over the sections. That object keeps the
 * symbol context, the source printer and the dynamic relocations for the whole file, while
 * contents and ordinary relocations are read section by section.
 */
#include "tools/vellox/disassembly.h"

#include <algorithm>

#include "support/catalogue.h"
#include "tools/common/report.h"
#include "tools/common/symbol_kinds.h"
#include "tools/vellox/chunk_printer.h"

namespace marlkit::vellox {
namespace {

bool compare_relocs(const reloc_record& a, const reloc_record& b) {
  return a.address < b.address;
}

reloc_vector sorted_by_address(reloc_vector relocs) {
  // A stable sort keeps relocations at the same address in the order in which the file gives them.
  if (!std::ranges::is_sorted(relocs, compare_relocs))
    std::ranges::stable_sort(relocs, compare_relocs);
  return relocs;
}

class file_disassembler {
 public:
  file_disassembler(const dump_job& job, print_routine print_insn)
      : job_(job), options_(job.options), print_insn_(print_insn), context_(job), sources_(job) {
    if (options_.dump_dynamic_reloc_info)
      dynamic_relocs_ = sorted_by_address(job.read_dynamic_relocs());
  }

  void disassemble_section(section_record& section) {
    if (!is_wanted(section))
      return;
    const reloc_vector own_relocs = read_own_relocs(section);
    const offset_range range = options_.range_within(section);
    if (range.empty())
      return;
    // A section that stores no bytes gets an empty vector, which is not a failure; chunk_printer
    // shows it as zeros. An empty optional means that reading failed.
    const std::optional<byte_vector> contents =
        section.has(CONTENTS) ? job_.read_section(section) : byte_vector();
    if (!contents)
      return;
    context_.section = &section;
    context_.buffer = *contents;
    context_.buffer_addr = section.vma;

    // Dynamic relocations carry addresses and ordinary ones offsets into the section, hence the
    // different bases. For a section at 0x1000 and a range from 0x20, skip_to looks for 0x1020 in
    // the first case and 0x20 in the second.
    pending_relocs relocs = dynamic_relocs_ ? pending_relocs{*dynamic_relocs_, section.vma}
                                            : pending_relocs{own_relocs};
    // Otherwise the relocations before the range would all be printed after its first item.
    relocs.skip_to(range.start);
    print(tr("\nDisassembly of section %s:\n"), section.name);
    chunk_printer printer(job_, context_, print_insn_, sources_, section, relocs);
    print_chunks(printer, section, range);
    printer.flush();
  }

 private:
  bool is_wanted(const section_record& section) const {
    // By default just code with contents is taken; -D or a list of section names lets other
    // sections in.
    const bool only_code = !options_.disassemble_all && options_.only_list.empty();
    if (only_code && !section.has_all(CODE | CONTENTS))
      return false;
    // The name is checked before the size, so that an empty section named by -j still counts as
    // found.
    return job_.run.process_section_p(section) && section.size != 0;
  }

  reloc_vector read_own_relocs(section_record& section) const {
    // The decoder may need relocations even when none are to be printed.
    const bool needed = options_.dump_reloc_info || context_.needs_relocs;
    if (dynamic_relocs_ || !needed || !section.has(RELOC))
      return {};
    return sorted_by_address(job_.read_relocs(section));
  }

  // In the form in which the format keeps symbol values.
  uint64_t address_of(const section_record& section, uint64_t offset) const {
    const target_vector& target = *job_.file.target;
    const uint64_t address = section.vma + offset;
    // A 32-bit address such as 0x80000000 becomes 0xffffffff80000000, so that it can be compared
    // with symbol values.
    if (job_.file.is_elf() && target.sign_extend_vma() == true)
      return static_cast<uint64_t>(sign_extend(address, *target.arch_size()));
    return address;
  }

  chunk_kind kind_after(const symbol_record& symbol) const {
    // The function mark wins over the object mark.
    const bool is_data =
        !symbol.has(SYMBOL_FUNCTION) && (symbol.has(SYMBOL_OBJECT) || is_compiler_marker(symbol));
    return is_data && !options_.disassemble_all ? chunk_kind::data : chunk_kind::instructions;
  }

  void print_chunks(chunk_printer& printer, const section_record& section, offset_range rest) {
    const sorted_symbols& symbols = context_.symbols();
    const symbol_record* symbol = symbols.find_in(section, section.vma + rest.start);
    while (!rest.empty()) {
      const uint64_t address = address_of(section, rest.start);
      if (!options_.prefix_addresses)
        printer.print_heading(symbol, address);

      // Bytes before the section's first symbol are headed by that symbol too.
      const bool reached = symbol && symbol->address() <= address;
      // If the symbol still lies ahead, this chunk ends where it starts. With the range at 0 and
      // the first symbol at 0x10, bytes 0 to 0x10 are decoded as instructions, and the same symbol
      // then heads the next chunk.
      const symbol_record* next = reached ? symbols.next_in(section, symbol->address()) : symbol;
      uint64_t end = next ? next->address() - section.vma : rest.stop;
      // An end at or before the start would give an empty chunk and a loop without progress, so
      // the chunk takes all that is left.
      if (end > rest.stop || end <= rest.start)
        end = rest.stop;

      printer.print_chunk({rest.start, end},
                          reached ? kind_after(*symbol) : chunk_kind::instructions);
      // Moves on to the planned end even if print_chunk gave up early, so decoding starts again at
      // the next symbol.
      rest.start = end;
      symbol = next;
    }
  }

  const dump_job& job_;
  const dump_options& options_;
  print_routine print_insn_;
  symbolic_context context_;
  source_printer sources_;
  // Once set, even to an empty list, it replaces the sections' own relocations.
  std::optional<reloc_vector> dynamic_relocs_;
};

void apply_overrides(const dump_options& options, object_file& file) {
  if (options.machine) {
    const arch_record* arch = oxl_scan_arch(*options.machine);
    if (arch == nullptr)
      fatal("Can't use supplied machine %s", *options.machine);
    file.arch = arch;
  }
  if (options.endian != byte_order::unknown)
    file.assumed_order = options.endian;
}

}  // namespace

void disassemble_file(const dump_job& job) {
  // Must come before the decoder is chosen, since that choice is made from the file.
  apply_overrides(job.options, job.file);
  const print_routine print_insn = disassembler(job.file);
  if (print_insn == nullptr) {
    non_fatal("Can't disassemble for architecture %s\n",
              oxl_printable_arch_mach(job.file.arch->arch, default_machine));
    // The run is marked as failed, but goes on with whatever else is to be dumped.
    job.run.exit_status = EXIT_FAILURE;
    return;
  }
  file_disassembler walk(job, print_insn);
  for (section_record& section : job.file.sections)
    walk.disassemble_section(section);
}

}  // namespace marlkit::vellox
