/*
 * Translates register numbers between the records and the model, and copies from an object file
 * the section data that expressions and section blocks need.
 */
#include "tools/debuginfo/ieee/module.h"

namespace marlkit::debuginfo {
namespace {

// The model has two more registers than the records, numbered 16 and 17.
constexpr architecture gapped_architecture{2};
constexpr uint64_t gap_start = 16;
constexpr uint64_t gap_size = 2;

constexpr architecture one_based_architecture{4};

}  // namespace

// With the gap, 15 stays 15 and 16 becomes 18. With one-based numbers, 1 becomes 0.
uint64_t ieee_module::register_from_ieee(uint64_t number) const {
  if (arch == gapped_architecture && number >= gap_start)
    return number + gap_size;
  return arch == one_based_architecture ? number - 1 : number;
}

// Goes the other way: 18 becomes 16 with the gap, and 0 becomes 1 with one-based numbers.
uint64_t ieee_module::register_to_ieee(uint64_t number) const {
  if (arch == gapped_architecture && number >= gap_start + gap_size)
    return number - gap_size;
  return arch == one_based_architecture ? number + 1 : number;
}

// The result holds the file name only as a view, so the name's characters must outlive it.
ieee_module describe_ieee_module(const object_file& file) {
  ieee_module described{.file_name = file.file_name, .arch = file.arch->arch};
  for (const section_record& section : file.sections) {
    described.sections.push_back(
        {section.index, section.target_index, section.vma, section.size, section.flags});
  }
  return described;
}

}  // namespace marlkit::debuginfo
