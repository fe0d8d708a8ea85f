// The architectures that the library knows. The records are constants.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace marlkit {

struct object_file;

enum class architecture : uint32_t { unknown = 0, rx = 64 };

inline constexpr uint64_t default_machine = 0;
inline constexpr uint64_t rx_machine = 117;

// Every architecture here addresses 8-bit bytes, so sizes and addresses share one unit.
struct arch_record {
  int bits_per_word;
  int bits_per_address;
  int bits_per_byte;
  architecture arch;
  uint64_t mach;
  std::string_view arch_name;
  std::string_view printable_name;
  unsigned section_align_power;
  bool is_default;
};

extern const arch_record unknown_architecture;

const arch_record* oxl_lookup_arch(architecture arch, uint64_t mach);
const arch_record* oxl_scan_arch(std::string_view text);
bool oxl_default_scan(const arch_record& record, std::string_view text);

// The record that serves both, or null.
const arch_record* oxl_default_compatible(const arch_record& a, const arch_record& b);
const arch_record* oxl_arch_get_compatible(const object_file& a, const object_file& b,
                                           bool accept_unknowns);

// Leaves the file's architecture unknown when there is no such record.
[[nodiscard]] bool oxl_default_set_arch_mach(object_file& file, architecture arch, uint64_t mach);

std::vector<std::string_view> oxl_arch_list();
std::string_view oxl_printable_arch_mach(architecture arch, uint64_t mach);
unsigned oxl_arch_mach_octets_per_byte(architecture arch, uint64_t mach);
unsigned oxl_octets_per_byte(const object_file& file);

}  // namespace marlkit
