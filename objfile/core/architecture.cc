#include "objfile/core/architecture.h"

#include <algorithm>

#include "objfile/core/object_file.h"
#include "objfile/core/target_choice.h"
#include "support/ascii.h"

namespace marlkit {
namespace {

constexpr arch_record architectures[] = {
    {32, 32, 8, architecture::rx, rx_machine, "rx", "rx", 4, true},
    {32, 32, 8, architecture::rx, rx_machine, "rx", "rx", 3, false},
};

template <class Predicate>
const arch_record* find_architecture(Predicate accepts) {
  const arch_record* found = std::ranges::find_if(architectures, accepts);
  return found != std::end(architectures) ? found : nullptr;
}

std::string_view without_colon(std::string_view text) {
  return text.substr(text.starts_with(':') ? 1 : 0);
}

// As in "rx:rx" or "rxrx".
bool names_family_and_machine(const arch_record& record, std::string_view text) {
  const std::string_view name = record.printable_name;
  if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    return starts_with_ignoring_case(text, name.substr(0, colon)) &&
           equals_ignoring_case(text.substr(colon), name.substr(colon + 1));
  }
  return starts_with_ignoring_case(text, record.arch_name) &&
         equals_ignoring_case(without_colon(text.substr(record.arch_name.size())), name);
}

// Any beginning of the family's name, and at most a colon.
bool abbreviates_family(const arch_record& record, std::string_view text) {
  const auto agreeing = std::ranges::mismatch(text, record.arch_name).in1 - text.begin();
  return without_colon(text.substr(agreeing)).empty();
}

}  // namespace

const arch_record unknown_architecture = {
    32, 32, 8, architecture::unknown, default_machine, "unknown", "unknown", 2, true};

const arch_record* oxl_lookup_arch(architecture arch, uint64_t mach) {
  return find_architecture([&](const arch_record& record) {
    return record.arch == arch &&
           (record.mach == mach || (mach == default_machine && record.is_default));
  });
}

const arch_record* oxl_scan_arch(std::string_view text) {
  return find_architecture(
      [&](const arch_record& record) { return oxl_default_scan(record, text); });
}

bool oxl_default_scan(const arch_record& record, std::string_view text) {
  if (equals_ignoring_case(text, record.printable_name) || names_family_and_machine(record, text))
    return true;
  return record.is_default &&
         (equals_ignoring_case(text, record.arch_name) || abbreviates_family(record, text));
}

const arch_record* oxl_default_compatible(const arch_record& a, const arch_record& b) {
  if (a.arch != b.arch || a.bits_per_word != b.bits_per_word)
    return nullptr;
  return b.mach > a.mach ? &b : &a;
}

const arch_record* oxl_arch_get_compatible(const object_file& a, const object_file& b,
                                           bool accept_unknowns) {
  for (const object_file* file : {&a, &b}) {
    if (file->arch->arch == architecture::unknown)
      return accept_unknowns || file->target->name == raw_image_target_name ? file->arch : nullptr;
  }
  return oxl_default_compatible(*a.arch, *b.arch);
}

bool oxl_default_set_arch_mach(object_file& file, architecture arch, uint64_t mach) {
  const arch_record* record = oxl_lookup_arch(arch, mach);
  file.arch = record ? record : &unknown_architecture;
  return record || oxl_fail(library_error::bad_value);
}

std::vector<std::string_view> oxl_arch_list() {
  std::vector<std::string_view> names;
  for (const arch_record& record : architectures)
    names.push_back(record.printable_name);
  return names;
}

std::string_view oxl_printable_arch_mach(architecture arch, uint64_t mach) {
  const arch_record* record = oxl_lookup_arch(arch, mach);
  return record ? record->printable_name : "UNKNOWN!";
}

unsigned oxl_arch_mach_octets_per_byte(architecture arch, uint64_t mach) {
  const arch_record* record = oxl_lookup_arch(arch, mach);
  return record ? record->bits_per_byte / 8 : 1;
}

unsigned oxl_octets_per_byte(const object_file& file) {
  return oxl_arch_mach_octets_per_byte(file.arch->arch, file.arch->mach);
}

}  // namespace marlkit
